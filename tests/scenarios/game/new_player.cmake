# Two headless runs of the game on one fresh data folder, checked through
# their state dumps and the save files they leave. -D NIMBRA, WORK.
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game dump)
    execute_process(COMMAND ${NIMBRA} --headless --seconds 2 --data-dir ${WORK}/data
                            --clock 2026-03-01T10:00:00 --dump-state ${dump}
        WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "nimbra exited ${rc}\n${err}")
    endif()
endfunction()

run_game(${WORK}/first.json)
expect_json(${WORK}/first.json 1 cat CatPool 1)
expect_json(${WORK}/first.json 2 cat TopIndex)
expect_json(${WORK}/first.json 1 cat CatLevel)
expect_json(${WORK}/first.json 300 fish Num)
expect_json(${WORK}/first.json 1 timer LoginCount)
expect_json(${WORK}/first.json ON setting IsMusicOn)
foreach(key Cat Gold TimerStorageData)
    if(NOT EXISTS ${WORK}/data/Save/user1/${key})
        message(FATAL_ERROR "no save file for ${key} after the first run")
    endif()
endforeach()

run_game(${WORK}/second.json)
expect_json(${WORK}/second.json 2 timer LoginCount)
expect_json(${WORK}/second.json 1 cat CatPool 1)
expect_json(${WORK}/second.json 300 fish Num)
