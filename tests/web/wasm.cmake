# The web build's tests, under Node: tovan-count compiled to WebAssembly
# against the native one (built first by the release preset, in
# TOVAN_NATIVE_BUILD), over worksheets that reach every section, its limits
# and its warnings.
set(TOVAN_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The native build whose tovan-count the WebAssembly one is compared with")
add_test(NAME count_wasm_matches_native
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/compare-count ${TOVAN_NATIVE_BUILD}/tovan-count
                 $<TARGET_FILE:tovan-count> ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(count_wasm_matches_native PROPERTIES TIMEOUT 300)
