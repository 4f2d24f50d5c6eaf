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

# The number texts' digits: snprintf of emscripten's C library against the
# native std::to_chars, over every binade, ties and random doubles.
add_executable(tovan_scientific_sweep ${CMAKE_CURRENT_LIST_DIR}/scientific-sweep.cpp)
target_link_libraries(tovan_scientific_sweep PRIVATE tovan_core)
target_link_options(tovan_scientific_sweep PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
add_test(NAME scientific_wasm_matches_native
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/same-output ${TOVAN_NATIVE_BUILD}/tests/tovan_scientific_sweep
                 $<TARGET_FILE:tovan_scientific_sweep>)
set_tests_properties(scientific_wasm_matches_native PROPERTIES TIMEOUT 300)

# web/core.js over the module, as the page calls it.
add_test(NAME web_core_js
         COMMAND node --no-experimental-fetch --test ${CMAKE_CURRENT_LIST_DIR}/core.test.mjs)
set_tests_properties(web_core_js PROPERTIES TIMEOUT 120
    ENVIRONMENT "TOVAN_MODULE_DIR=$<TARGET_FILE_DIR:tovan-core>")
