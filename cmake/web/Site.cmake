cmake_minimum_required(VERSION 3.25)
# Lays out the web page in SITE_DIR beside the linked program (nimbra.js,
# .wasm, .data): the page from WEB_DIR/shell.html with a script tag for every
# WEB_DIR/host/*.js (in name order, before boot.js), its style, scripts,
# manifest and icons, build-info.js (the build's version and file sizes, for
# the loading bar) and sw.js (the service worker with the build's file list).
# Run by the nimbra_site target: cmake -DWEB_DIR=... -DSITE_DIR=... -P Site.cmake
foreach(v WEB_DIR SITE_DIR)
    if(NOT ${v})
        message(FATAL_ERROR "Site.cmake needs -D${v}=...")
    endif()
endforeach()

set(page_files style.css boot.js manifest.webmanifest icons/icon-192.png icons/icon-512.png)
file(MAKE_DIRECTORY ${SITE_DIR}/icons ${SITE_DIR}/host)
foreach(f IN LISTS page_files)
    file(COPY_FILE ${WEB_DIR}/${f} ${SITE_DIR}/${f} ONLY_IF_DIFFERENT)
endforeach()

# The host's scripts; a script removed from web/host leaves the page too.
file(GLOB host_scripts RELATIVE ${WEB_DIR}/host ${WEB_DIR}/host/*.js)
list(SORT host_scripts)
file(GLOB old_scripts RELATIVE ${SITE_DIR}/host ${SITE_DIR}/host/*)
foreach(f IN LISTS old_scripts)
    if(NOT f IN_LIST host_scripts)
        file(REMOVE ${SITE_DIR}/host/${f})
    endif()
endforeach()
set(NIMBRA_HOST_SCRIPTS "")
foreach(f IN LISTS host_scripts)
    file(COPY_FILE ${WEB_DIR}/host/${f} ${SITE_DIR}/host/${f} ONLY_IF_DIFFERENT)
    string(APPEND NIMBRA_HOST_SCRIPTS "<script src=\"host/${f}\"></script>\n")
    list(APPEND page_files host/${f})
endforeach()
configure_file(${WEB_DIR}/shell.html ${SITE_DIR}/index.html @ONLY)
list(APPEND page_files index.html)

# One version for the whole build: it changes when any file does.
set(program_files nimbra.js nimbra.wasm nimbra.data)
set(all "")
foreach(f IN LISTS program_files page_files)
    if(NOT EXISTS ${SITE_DIR}/${f})
        message(FATAL_ERROR "web page: ${SITE_DIR}/${f} is missing")
    endif()
    file(SHA256 ${SITE_DIR}/${f} h)
    string(APPEND all "${f}:${h}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 12 NIMBRA_SITE_VERSION)

set(sizes "")
foreach(f nimbra.wasm nimbra.data)
    file(SIZE ${SITE_DIR}/${f} n)
    list(APPEND sizes "\"${f}\": ${n}")
endforeach()
list(JOIN sizes ", " sizes)
file(CONFIGURE OUTPUT ${SITE_DIR}/build-info.js CONTENT
"// Written by the build: its version (every file's hash) and the unpacked
// sizes of the downloads, for the loading bar.
window.nimbraBuild = { version: '@NIMBRA_SITE_VERSION@', sizes: { @sizes@ } };
" @ONLY)

set(entries "")
foreach(f IN LISTS page_files)
    list(APPEND entries "'${f}'")
endforeach()
list(APPEND entries "'build-info.js'")
foreach(f IN LISTS program_files)
    list(APPEND entries "'${f}?v=${NIMBRA_SITE_VERSION}'")
endforeach()
list(JOIN entries ", " NIMBRA_SITE_FILES)
configure_file(${WEB_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
