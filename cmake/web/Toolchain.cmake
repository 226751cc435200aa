# The web preset's toolchain: emscripten's own CMake platform, plus the
# libraries tools/web/build-libs built into build/web-libs/prefix (found
# through their pkg-config files, never the system's).
if(DEFINED ENV{EMSCRIPTEN_ROOT})
    set(NIMBRA_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN_ROOT})
else()
    set(NIMBRA_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${NIMBRA_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(NIMBRA_WEB_LIBS "${CMAKE_CURRENT_LIST_DIR}/../../build/web-libs/prefix" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH ${NIMBRA_WEB_LIBS})
list(APPEND CMAKE_PREFIX_PATH ${NIMBRA_WEB_LIBS})
set(ENV{PKG_CONFIG_LIBDIR} ${NIMBRA_WEB_LIBS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
