# The cat, booster and cattery dialogs through the game binary: panels opened
# by script over save fixtures, pressed like a player, and checked through
# the state dump (the records, the dialogs' widgets, tips, video requests).
# See dialogs/check.cmake for each case.
foreach(case sell wild lucky levelup offline offline_cap offline_long boosters cattery
             cattery_progress screenshots badparam)
    add_test(NAME scenario_dialogs_${case}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DASSETS=${PROJECT_SOURCE_DIR}/assets
            -DHERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/dialogs
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_dialogs_${case}
            -DCASE=${case}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/dialogs/check.cmake)
    set_tests_properties(scenario_dialogs_${case} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endforeach()
