# Tovan on Windows: the executables' icon, manifest and version resource, the
# run-time files that the executables need beside them, installed with them
# into the executables' folder (Debian has no windeployqt).
# scripts/build-windows packs that installed folder as the program's folder.

enable_language(RC)

# The programs, and what their version resources call them.
set(TOVAN_WINDOWS_PROGRAMS tovan tovan-count)
set(TOVAN_WINDOWS_DESCRIPTIONS "Tovan" "Tovan: recomptes des de la línia d'ordres")

# The pictures of tovan.ico, one image per PNG, smallest first. Another
# size is one more file in this list.
if(NOT DEFINED TOVAN_ICON_PNGS)
    set(TOVAN_ICON_PNGS ${PROJECT_SOURCE_DIR}/resources/tovan.png)
endif()
find_program(TOVAN_ICOTOOL icotool REQUIRED)
set(TOVAN_WINDOWS_ICO ${PROJECT_BINARY_DIR}/windows/tovan.ico)
# Each picture is kept as the PNG it is (as Windows reads icons since Vista),
# with its own colours and alpha.
list(TRANSFORM TOVAN_ICON_PNGS PREPEND --raw= OUTPUT_VARIABLE icon_images)
add_custom_command(OUTPUT ${TOVAN_WINDOWS_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/windows
    COMMAND ${TOVAN_ICOTOOL} --create --output=${TOVAN_WINDOWS_ICO} ${icon_images}
    DEPENDS ${TOVAN_ICON_PNGS}
    COMMENT "Making the Windows icon"
    VERBATIM)
add_custom_target(tovan_windows_icon DEPENDS ${TOVAN_WINDOWS_ICO})

# File and product version: the project's three numbers and a fourth 0.
set(TOVAN_WINDOWS_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," TOVAN_WINDOWS_VERSION_COMMAS ${TOVAN_WINDOWS_VERSION})
# The publisher is the project's (CMakeLists.txt).
set(TOVAN_COPYRIGHT "© 2026 ${TOVAN_PUBLISHER}")

# Each executable's icon, application manifest and version resource.
foreach(program description IN ZIP_LISTS TOVAN_WINDOWS_PROGRAMS TOVAN_WINDOWS_DESCRIPTIONS)
    set(TOVAN_RC_NAME ${program})
    set(TOVAN_RC_DESCRIPTION ${description})
    set(TOVAN_RC_MANIFEST ${PROJECT_BINARY_DIR}/windows/${program}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tovan.manifest.in ${TOVAN_RC_MANIFEST} @ONLY)
    set(rc ${PROJECT_BINARY_DIR}/windows/${program}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tovan.rc.in ${rc} @ONLY)
    target_sources(${program} PRIVATE ${rc})
    set_source_files_properties(${rc} TARGET_DIRECTORY ${program}
                                PROPERTIES OBJECT_DEPENDS "${TOVAN_WINDOWS_ICO};${TOVAN_RC_MANIFEST}")
    add_dependencies(${program} tovan_windows_icon)
endforeach()

# The system's colour dialog.
target_link_libraries(tovan_ui PRIVATE comdlg32)

# What the executables need at run time, beside them: Qt's libraries, its
# Windows platform and style plugins, the MinGW runtime and Qt's Catalan
# texts, which the program loads from translations/ next to itself.
set(TOVAN_WINDOWS_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
set(TOVAN_WINDOWS_QT_PLUGINS Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin)
set(TOVAN_WINDOWS_QT_PLUGIN_FOLDERS platforms styles)
set(TOVAN_WINDOWS_MINGW_RUNTIME libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
set(TOVAN_WINDOWS_TRANSLATIONS qtbase_ca.qm)
set(TOVAN_QT_TRANSLATIONS_DIR /usr/share/qt6/translations
    CACHE PATH "Folder of Qt's translations (Debian's qt6-translations-l10n)")

foreach(library IN LISTS TOVAN_WINDOWS_QT_LIBRARIES)
    install(FILES $<TARGET_FILE:${library}> DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
foreach(plugin folder IN ZIP_LISTS TOVAN_WINDOWS_QT_PLUGINS TOVAN_WINDOWS_QT_PLUGIN_FOLDERS)
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
endforeach()
foreach(dll IN LISTS TOVAN_WINDOWS_MINGW_RUNTIME)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime ${dll} was not found")
    endif()
    install(FILES ${path} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
# GMP and its C++ class, the exact engine's libraries, as scripts/build-windows
# cross-builds them: their DLLs beside the programs and their licence texts
# in licenses/gmp/ (src/core/CMakeLists.txt finds the libraries to link).
find_file(TOVAN_GMP_DLL libgmp-10.dll PATH_SUFFIXES bin)
find_file(TOVAN_GMPXX_DLL libgmpxx-4.dll PATH_SUFFIXES bin)
cmake_path(SET TOVAN_GMP_LICENSES NORMALIZE "${TOVAN_GMP_DLL}/../../share/licenses/gmp")
if(NOT TOVAN_GMP_DLL OR NOT TOVAN_GMPXX_DLL OR NOT EXISTS ${TOVAN_GMP_LICENSES}/COPYING.LESSERv3)
    message(FATAL_ERROR "GMP for Windows was not found: scripts/build-windows builds it "
                        "(or add its prefix to QT_ADDITIONAL_PACKAGES_PREFIX_PATH)")
endif()
install(FILES ${TOVAN_GMP_DLL} ${TOVAN_GMPXX_DLL} DESTINATION ${CMAKE_INSTALL_BINDIR})
# The native test computes with the shipped DLL (it links GMP through the core).
if(TARGET tst_windowsnative)
    target_compile_definitions(tst_windowsnative PRIVATE TOVAN_WITH_GMP)
endif()
install(FILES ${TOVAN_GMP_LICENSES}/COPYING.LESSERv3 ${TOVAN_GMP_LICENSES}/COPYINGv2
              ${TOVAN_GMP_LICENSES}/COPYINGv3
        DESTINATION ${CMAKE_INSTALL_BINDIR}/licenses/gmp)

# Tovan's own licence, which the zip and the MSI carry as the installer does.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME LICENSE.txt)

foreach(qm IN LISTS TOVAN_WINDOWS_TRANSLATIONS)
    if(NOT EXISTS ${TOVAN_QT_TRANSLATIONS_DIR}/${qm})
        message(FATAL_ERROR "${TOVAN_QT_TRANSLATIONS_DIR}/${qm} is missing (qt6-translations-l10n)")
    endif()
    install(FILES ${TOVAN_QT_TRANSLATIONS_DIR}/${qm} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
endforeach()

# The programs in the build tree (the program and the tests, in one folder
# as qt_standard_project_setup() puts them on Windows) find the same texts
# beside them.
foreach(qm IN LISTS TOVAN_WINDOWS_TRANSLATIONS)
    file(COPY ${TOVAN_QT_TRANSLATIONS_DIR}/${qm}
         DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
endforeach()
