# The page's host for the web build: nimbra_web_host(TARGET) adds the web
# channel of the host bridge and the page's entry points to the game's
# executable (not to a library, so the linker keeps them). Every entry point
# is EMSCRIPTEN_KEEPALIVE: no export list needs them. The page stages
# web/host/*.js itself.
function(nimbra_web_host target)
    target_sources(${target} PRIVATE
        ${PROJECT_SOURCE_DIR}/src/host/web/WebHostChannel.cpp
        ${PROJECT_SOURCE_DIR}/src/app/web/WebExports.cpp)
endfunction()
