# nimbra_scenario(NAME CHECK [DEFINES VAR=VALUE ...]): the test scenario_NAME
# runs the script CHECK with `cmake -P`, given NIMBRA (the game binary),
# ASSETS (the shipped store), WORK (its own folder under the build) and the
# DEFINES, without a display or a sound device. A later define of the same
# name wins (ASSETS=... for a test store).
function(nimbra_scenario name check)
    cmake_parse_arguments(S "" "" "DEFINES" ${ARGN})
    set(defines "")
    foreach(d IN LISTS S_DEFINES)
        list(APPEND defines "-D${d}")
    endforeach()
    add_test(NAME scenario_${name}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DASSETS=${PROJECT_SOURCE_DIR}/assets
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_${name}
            ${defines}
            -P ${check})
    set_tests_properties(scenario_${name} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()
