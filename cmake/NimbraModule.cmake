# nimbra_module(NAME [DEPS ...]): one library per folder of src/.
# Sources are every .cpp under src/NAME; a folder with none yet is an
# interface library, so modules can land header-first.
function(nimbra_module name)
    cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
    set(target nimbra_${name})
    if(srcs)
        add_library(${target} STATIC ${srcs})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${M_LIBS} PRIVATE nimbra_warnings)
        foreach(dep IN LISTS M_DEPS)
            target_link_libraries(${target} PUBLIC nimbra_${dep})
        endforeach()
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${M_LIBS})
        foreach(dep IN LISTS M_DEPS)
            target_link_libraries(${target} INTERFACE nimbra_${dep})
        endforeach()
    endif()
endfunction()

# nimbra_tests(NAME [DEPS ...]): one GoogleTest program per folder of tests/,
# built from every .cpp there, linked against the named modules.
function(nimbra_tests name)
    cmake_parse_arguments(T "" "" "DEPS;LIBS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    set(target test_${name})
    add_executable(${target} ${srcs})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PRIVATE nimbra_warnings nimbra_testsupport GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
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
