# The program's icon: the SVG is the one drawing, and every PNG is rendered
# from it at build time, so no size can drift from the others. The 32 pixel
# picture is the window's icon by design, a 16-colour one, so it is
# reduced to a palette of at most 16 colours without dithering.
#
# TOVAN_ICON_SIZES   the sizes in pixels, the one list of them
# TOVAN_ICON_SVG     the scalable icon
# TOVAN_ICON_PNGS    the rendered pictures, one per size, in that order
#                    (${PROJECT_BINARY_DIR}/icons/tovan-<size>.png)
# and the target tovan_icons, which renders them.
find_program(TOVAN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TOVAN_IMAGEMAGICK_CONVERT convert REQUIRED)

set(TOVAN_ICON_SIZES 16 24 32 48 64 128 256)
set(TOVAN_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/org.tovan.Tovan.svg)
set(TOVAN_ICON_PNGS "")
foreach(size IN LISTS TOVAN_ICON_SIZES)
    set(png ${PROJECT_BINARY_DIR}/icons/tovan-${size}.png)
    if(size EQUAL 32)
        set(reduce COMMAND ${TOVAN_IMAGEMAGICK_CONVERT} ${png} -dither None -colors 16 -strip
                           -define png:bit-depth=4 -define png:color-type=3 PNG8:${png})
    else()
        set(reduce "")
    endif()
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
        COMMAND ${TOVAN_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${TOVAN_ICON_SVG}
        ${reduce}
        DEPENDS ${TOVAN_ICON_SVG}
        COMMENT "Rendering the ${size} pixel icon"
        VERBATIM)
    list(APPEND TOVAN_ICON_PNGS ${png})
endforeach()
add_custom_target(tovan_icons DEPENDS ${TOVAN_ICON_PNGS})
