# The browser build of the game: gunwake.html (our page shell), gunwake.js, gunwake.wasm
# and gunwake.data, the content folder and the fonts packed into emscripten's file system
# at /content (GUNWAKE_CONTENT_DIR points there at run time). The fonts are cut to the
# glyphs the game draws (scripts/font-subset.py, Debian's fonttools): the whole DejaVu
# fonts would be nearly all of the download.
find_program(GW_HOST_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(gw_web_content ${PROJECT_BINARY_DIR}/web-content)
set(gw_subset ${PROJECT_SOURCE_DIR}/scripts/font-subset.py)
file(GLOB_RECURSE gw_web_content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set(gw_web_fonts)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    set(out ${PROJECT_BINARY_DIR}/web-fonts/${font})
    add_custom_command(OUTPUT ${out}
        COMMAND ${GW_HOST_PYTHON3} ${gw_subset} ${PROJECT_SOURCE_DIR} ${GW_FONT_${font}} ${out}
        DEPENDS ${gw_subset} ${GW_FONT_${font}} ${PROJECT_SOURCE_DIR}/platform/render/gles3/FontAtlas.cpp
                ${gw_web_content_files}
        COMMENT "Cutting the font ${font} to the game's glyphs")
    list(APPEND gw_web_fonts ${out})
endforeach()
add_custom_command(OUTPUT ${gw_web_content}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${gw_web_content}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content ${gw_web_content}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gw_web_content}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${gw_web_fonts} ${gw_web_content}/fonts/
    COMMAND ${CMAKE_COMMAND} -E touch ${gw_web_content}/.stamp
    DEPENDS ${gw_web_fonts} ${gw_web_content_files}
    COMMENT "Gathering the content to pack for the browser")
add_custom_target(gw_web_content DEPENDS ${gw_web_content}/.stamp)
add_dependencies(gunwake gw_web_content)

set_target_properties(gunwake PROPERTIES SUFFIX ".html")
set(gw_shell ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)
target_link_options(gunwake PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1
    -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain']"
    # SDL's sound device calls two runtime helpers from its inline JavaScript, which the
    # linker cannot see; emscripten's own SDL port adds the same two. Their names begin
    # with '$', which a response file passes to emcc untouched.
    @${CMAKE_CURRENT_SOURCE_DIR}/web/runtime-helpers.rsp
    --shell-file ${gw_shell}
    --pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js
    --preload-file ${gw_web_content}@/content
    --exclude-file ${gw_web_content}/.stamp)
set_property(TARGET gunwake APPEND PROPERTY LINK_DEPENDS ${gw_shell} ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js
             ${CMAKE_CURRENT_SOURCE_DIR}/web/runtime-helpers.rsp ${gw_web_content}/.stamp)
