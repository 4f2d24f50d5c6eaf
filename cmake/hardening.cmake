# Debian's hardening flags, as Debian builds its own packages: the stack
# protector, fortified C library calls, and relocations made read-only and
# bound at start-up (PIE is the compiler's default). On by default, so the
# programs the tests run are the ones the package ships. Only the hardening:
# the build type keeps its optimization and debug information, and a build
# without optimization goes without them (fortifying needs it). Added to
# tovan_build_flags (cmake/buildflags.cmake).
find_program(TOVAN_DPKG_BUILDFLAGS dpkg-buildflags)
if(TOVAN_DPKG_BUILDFLAGS AND NOT WIN32 AND NOT TOVAN_SANITIZE AND NOT TOVAN_FUZZ)
    set(debian_hardening_default ON)
else()
    set(debian_hardening_default OFF)
endif()
option(TOVAN_DEBIAN_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)"
       ${debian_hardening_default})
if(TOVAN_DEBIAN_HARDENING)
    if(NOT TOVAN_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "TOVAN_DEBIAN_HARDENING needs dpkg-buildflags (package dpkg-dev)")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    "DEB_${kind}_MAINT_STRIP=-g -O2" ${TOVAN_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(debian_${kind} UNIX_COMMAND "${flags}")
        # For reproducible paths, not hardening: the tests' messages keep
        # their source paths.
        list(FILTER debian_${kind} EXCLUDE REGEX "^-ffile-prefix-map=")
    endforeach()
    message(STATUS "Debian's hardening flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
    set(optimized $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    target_compile_options(tovan_build_flags INTERFACE
        "$<${optimized}:${debian_CPPFLAGS};${debian_CXXFLAGS}>")
    target_link_options(tovan_build_flags INTERFACE "$<${optimized}:${debian_LDFLAGS}>")
endif()
