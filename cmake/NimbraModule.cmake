# Collects into `out` the .cpp files directly in each of `root`/FOLDER
# (sub-folders are not searched: each is listed on its own).
function(nimbra_collect out root)
    set(files "")
    foreach(folder IN LISTS ARGN)
        file(GLOB part CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
        list(APPEND files ${part})
    endforeach()
    nimbra_platform_filter(files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Platform seams: files under a web/ folder build only for the browser,
# those under a desktop/ folder everywhere else. Filters the list `var`.
function(nimbra_platform_filter var)
    set(files ${${var}})
    if(EMSCRIPTEN)
        list(FILTER files EXCLUDE REGEX "/desktop/[^/]*$")
    else()
        list(FILTER files EXCLUDE REGEX "/web/[^/]*$")
    endif()
    set(${var} ${files} PARENT_SCOPE)
endfunction()

# The folder `dir` of `root` and every folder below it, relative to `root`.
function(nimbra_folder_tree out root dir)
    set(folders ${dir})
    file(GLOB_RECURSE below LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/${dir}/*)
    foreach(path IN LISTS below)
        if(IS_DIRECTORY ${path})
            file(RELATIVE_PATH folder ${root} ${path})
            list(APPEND folders ${folder})
        endif()
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# nimbra_module(NAME [FOLDERS f...] [DEPS m...] [LIBS l...]): the library
# nimbra_NAME, built from the .cpp files of the listed folders of src/ (each
# folder's own files; by default src/NAME and every folder below it). A
# module without a .cpp yet is an interface library, so modules can land
# header-first. The folders are kept on the target (NIMBRA_FOLDERS), so the
# tests can mirror them.
function(nimbra_module name)
    cmake_parse_arguments(M "" "" "FOLDERS;DEPS;LIBS" ${ARGN})
    if(NOT M_FOLDERS)
        nimbra_folder_tree(M_FOLDERS ${PROJECT_SOURCE_DIR}/src ${name})
    endif()
    nimbra_collect(srcs ${PROJECT_SOURCE_DIR}/src ${M_FOLDERS})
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
    set_property(TARGET ${target} PROPERTY NIMBRA_FOLDERS ${M_FOLDERS})
endfunction()

# nimbra_tests(NAME [FOLDERS f...] [MIRROR m] [DEPS m...] [LIBS l...]): one
# GoogleTest program test_NAME from the .cpp files of the listed folders of
# tests/ (MIRROR m: the same folders as the module nimbra_m; by default
# tests/NAME and every folder below it), linked against the named modules;
# its cases are discovered by ctest.
function(nimbra_tests name)
    cmake_parse_arguments(T "" "MIRROR" "FOLDERS;DEPS;LIBS" ${ARGN})
    if(T_MIRROR)
        get_property(T_FOLDERS TARGET nimbra_${T_MIRROR} PROPERTY NIMBRA_FOLDERS)
    elseif(NOT T_FOLDERS)
        nimbra_folder_tree(T_FOLDERS ${PROJECT_SOURCE_DIR}/tests ${name})
    endif()
    nimbra_collect(srcs ${PROJECT_SOURCE_DIR}/tests ${T_FOLDERS})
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

# Stops the configure when a .cpp under src/DIR (one this platform builds)
# is in none of the given modules: a new folder must be listed with a library.
function(nimbra_check_folders dir)
    cmake_parse_arguments(C "" "" "MODULES" ${ARGN})
    file(GLOB_RECURSE left CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    nimbra_platform_filter(left)
    foreach(module IN LISTS C_MODULES)
        get_property(srcs TARGET nimbra_${module} PROPERTY SOURCES)
        if(srcs)
            list(REMOVE_ITEM left ${srcs})
        endif()
    endforeach()
    if(left)
        list(JOIN left "\n  " files)
        message(FATAL_ERROR "in no library (list their folder in src/CMakeLists.txt):\n  ${files}")
    endif()
endfunction()
