# The application icon: one SVG drawing rendered at build time to PNG files of
# every size desktops ask for, laid out as an icon theme folder
# (NOTAVO_ICON_DIR/<N>x<N>/apps/<application id>.png).
set(NOTAVO_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/icon/notavo.svg)
set(NOTAVO_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(NOTAVO_ICON_SIZES 16 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Adds the rendering steps to the calling folder and returns the PNG paths.
function(notavo_render_icon result)
    set(pngs)
    foreach(size ${NOTAVO_ICON_SIZES})
        set(folder ${NOTAVO_ICON_DIR}/${size}x${size}/apps)
        set(png ${folder}/${NOTAVO_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
                ${NOTAVO_ICON_SVG}
            DEPENDS ${NOTAVO_ICON_SVG} VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    set(${result} ${pngs} PARENT_SCOPE)
endfunction()
