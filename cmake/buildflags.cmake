# The compiler flags, the one place they are written: every target of the
# project, the fuzz targets included, links tovan_build_flags.
#
# TOVAN_WARNINGS_AS_ERRORS  warnings stop the build (on by default)
# TOVAN_SANITIZE            AddressSanitizer and UndefinedBehaviorSanitizer
# TOVAN_FUZZ                the libFuzzer targets (clang), with both sanitizers

option(TOVAN_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)
option(TOVAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TOVAN_FUZZ "Build the widget-free core and its libFuzzer targets (clang) instead of the programs" OFF)

# Each double operation must be rounded on its own, so no contraction into
# fused multiply-adds and no fast-math.
add_library(tovan_build_flags INTERFACE)
target_compile_options(tovan_build_flags INTERFACE
    -Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math
    $<$<BOOL:${TOVAN_WARNINGS_AS_ERRORS}>:-Werror>)
if(TOVAN_SANITIZE)
    target_compile_options(tovan_build_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(tovan_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(TOVAN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TOVAN_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++-14, "
                            "as the fuzz preset sets it")
    endif()
    # The fuzzer's coverage on all the code and the sanitizers on every
    # input, lightly optimized (-O1) so that a report points at the source.
    target_compile_options(tovan_build_flags INTERFACE
        -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    target_link_options(tovan_build_flags INTERFACE -fsanitize=fuzzer,address,undefined)
endif()
if(EMSCRIPTEN)
    # The core reports a refused count by an exception (P 171): WebAssembly's
    # own exceptions, at compile and link time, or the module aborts.
    target_compile_options(tovan_build_flags INTERFACE -fwasm-exceptions)
    target_link_options(tovan_build_flags INTERFACE -fwasm-exceptions)
endif()
