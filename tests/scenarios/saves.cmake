# Save safety through the game binary (see saves/run.sh): the data folder's
# lock, quitting on signals, unwritable folders, leftover temp files and an
# unreadable record.
foreach(case lock signals unwritable stale unreadable)
    add_test(NAME scenario_saves_${case}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/saves/run.sh ${case}
            $<TARGET_FILE:nimbra> ${PROJECT_SOURCE_DIR}/assets
            ${CMAKE_CURRENT_BINARY_DIR}/scenario_saves_${case})
    set_tests_properties(scenario_saves_${case} PROPERTIES TIMEOUT 60)
endforeach()
