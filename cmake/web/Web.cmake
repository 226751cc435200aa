# The web build (emscripten, the `web` preset): compile settings for every
# target, and nimbra_web_site(), which links the game for the browser and
# lays out the static page in ${PROJECT_BINARY_DIR}/site.

# The standard-library gaps of emscripten's libc++ (src/engine/compat/web).
add_compile_options(-isystem ${PROJECT_SOURCE_DIR}/src/engine/compat/web
                    -Wno-deprecated-experimental-coroutine
                    # The JSON handling throws and catches inside the data layer.
                    -fexceptions)
add_link_options(-fexceptions)
# emscripten's optimising link steps run under node: they need Debian's
# acorn module, and this node's fetch would break its file loading.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
    "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch")

set(NIMBRA_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(NIMBRA_SITE_DIR ${PROJECT_BINARY_DIR}/site)

function(nimbra_web_site target)
    set(pre ${NIMBRA_WEB_DIR}/pre.js)
    set(lib ${NIMBRA_WEB_DIR}/library.js)
    set(funcs ${PROJECT_SOURCE_DIR}/cmake/web/library-funcs.json)
    set(methods ${PROJECT_SOURCE_DIR}/cmake/web/runtime-methods.json)
    # A changed asset repacks nimbra.data, which the link writes.
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${NIMBRA_SITE_DIR}
        SUFFIX ".js"
        LINK_DEPENDS "${pre};${lib};${funcs};${methods};${assets}")
    target_link_options(${target} PRIVATE
        -O3
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB
        -sFORCE_FILESYSTEM=1
        -lidbfs.js
        -sEXIT_RUNTIME=0
        -sMIN_WEBGL_VERSION=1
        -sMAX_WEBGL_VERSION=2
        "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
        # Lists given through files: ninja would mangle the inline "$" forms.
        "-sEXPORTED_RUNTIME_METHODS=@${methods}"
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
        "SHELL:--pre-js ${pre}"
        "SHELL:--js-library ${lib}"
        # The resource store, packed into nimbra.data and mounted at /assets.
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
        "SHELL:--exclude-file *.md")
    # The page around the program: copied, with the build's version and the
    # list of its files for the service worker (cmake/web/Site.cmake).
    add_custom_target(nimbra_site ALL
        COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${NIMBRA_WEB_DIR} -DSITE_DIR=${NIMBRA_SITE_DIR}
                -P ${PROJECT_SOURCE_DIR}/cmake/web/Site.cmake
        DEPENDS ${target}
        COMMENT "Laying out the web page in ${NIMBRA_SITE_DIR}"
        VERBATIM)
    # The page's host side: its C++ channel and entry points (web/host/ is
    # the page's script, copied above).
    if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/web/host.cmake)
        include(${PROJECT_SOURCE_DIR}/cmake/web/host.cmake)
        nimbra_web_host(${target})
    endif()
endfunction()
