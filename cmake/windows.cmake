# Tovan on Windows: the executable's icon and version resource, and the
# run-time files that the executables need beside them, installed with them
# into the executables' folder (Debian has no windeployqt).
# scripts/build-windows packs that installed folder as the program's folder.

enable_language(RC)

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
set(TOVAN_WINDOWS_RC ${PROJECT_BINARY_DIR}/windows/tovan.rc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tovan.rc.in ${TOVAN_WINDOWS_RC} @ONLY)
target_sources(tovan PRIVATE ${TOVAN_WINDOWS_RC})
set_source_files_properties(${TOVAN_WINDOWS_RC} TARGET_DIRECTORY tovan
                            PROPERTIES OBJECT_DEPENDS ${TOVAN_WINDOWS_ICO})
add_dependencies(tovan tovan_windows_icon)

# The system's colour dialog.
target_link_libraries(tovan_ui PRIVATE comdlg32)

# What the executables need at run time, beside them: Qt's libraries, its
# Windows platform and style plugins, the MinGW runtime and Qt's Catalan
# texts, which the program loads from translations/ next to itself.
set(TOVAN_WINDOWS_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets)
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
