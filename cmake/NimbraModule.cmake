# Collects the .cpp files under src/DIR (or tests/DIR) into `out`: all of them,
# or only those under SUBDIRS, less those under EXCLUDE.
function(nimbra_collect out root dir subdirs exclude)
    set(files "")
    if(subdirs)
        foreach(s IN LISTS subdirs)
            file(GLOB_RECURSE part CONFIGURE_DEPENDS ${root}/${dir}/${s}/*.cpp)
            list(APPEND files ${part})
        endforeach()
    else()
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    endif()
    foreach(e IN LISTS exclude)
        list(FILTER files EXCLUDE REGEX "^${root}/${dir}/${e}/")
    endforeach()
    # Platform seams: files under a web/ folder build only for the browser,
    # those under a desktop/ folder everywhere else.
    if(EMSCRIPTEN)
        list(FILTER files EXCLUDE REGEX "/desktop/[^/]*$")
    else()
        list(FILTER files EXCLUDE REGEX "/web/[^/]*$")
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# nimbra_module(NAME [DIR d] [SUBDIRS s...] [EXCLUDE s...] [DEPS m...] [LIBS l...]):
# one library nimbra_NAME per folder of src/. A folder with no .cpp yet is an
# interface library, so modules can land header-first.
function(nimbra_module name)
    cmake_parse_arguments(M "" "DIR" "SUBDIRS;EXCLUDE;DEPS;LIBS" ${ARGN})
    if(NOT M_DIR)
        set(M_DIR ${name})
    endif()
    nimbra_collect(srcs ${PROJECT_SOURCE_DIR}/src ${M_DIR} "${M_SUBDIRS}" "${M_EXCLUDE}")
    set(target nimbra_${name})
    set(deps "")
    foreach(dep IN LISTS M_DEPS)
        list(APPEND deps nimbra_${dep})
    endforeach()
    if(srcs)
        add_library(${target} STATIC ${srcs})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${deps} ${M_LIBS} PRIVATE nimbra_warnings)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${deps} ${M_LIBS})
    endif()
endfunction()

# nimbra_tests(NAME [DIR d] [SUBDIRS s...] [EXCLUDE s...] [DEPS m...] [LIBS l...]):
# one GoogleTest program test_NAME from the .cpp files of tests/DIR, linked
# against the named modules; its cases are discovered by ctest.
function(nimbra_tests name)
    cmake_parse_arguments(T "" "DIR" "SUBDIRS;EXCLUDE;DEPS;LIBS" ${ARGN})
    if(NOT T_DIR)
        set(T_DIR ${name})
    endif()
    nimbra_collect(srcs ${PROJECT_SOURCE_DIR}/tests ${T_DIR} "${T_SUBDIRS}" "${T_EXCLUDE}")
    if(NOT srcs)
        return()
    endif()
    set(target test_${name})
    add_executable(${target} ${srcs})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PRIVATE nimbra_warnings nimbra_testsupport
        GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
    foreach(dep IN LISTS T_DEPS)
        target_link_libraries(${target} PRIVATE nimbra_${dep})
    endforeach()
    target_compile_definitions(${target} PRIVATE
        NIMBRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        NIMBRA_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
        NIMBRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()
