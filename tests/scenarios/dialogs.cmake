# The cat, booster and cattery dialogs through the game binary: panels opened
# by script over save fixtures, pressed like a player, and checked through
# the state dump (the records, the dialogs' widgets, tips, video requests).
# See dialogs/check.cmake for each case.
foreach(case sell wild lucky levelup offline offline_cap offline_long boosters cattery
             cattery_progress screenshots badparam)
    nimbra_scenario(dialogs_${case} ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/dialogs/check.cmake
        DEFINES HERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/dialogs CASE=${case})
endforeach()
