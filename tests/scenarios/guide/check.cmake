# One case of the guide's scenarios. -D NIMBRA, ASSETS, HERE (this folder),
# WORK (made fresh), CASE (first_minutes | guide_shots | sold_cat).
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(clock 2026-03-01T10:00:00)

# run(SCRIPT DISPLAY...): one run on the data folder WORK/data; fails on a
# non-zero exit (a failed expect line exits 1).
function(run script)
    execute_process(COMMAND ${NIMBRA} ${ARGN} --assets ${ASSETS} --data-dir ${WORK}/data
            --seed 1 --clock ${clock} --script ${HERE}/${script}.txt
            --dump-state ${WORK}/${script}.json
        WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        string(REGEX MATCHALL "[^\n]*script line[^\n]*" failed "${err}")
        message(FATAL_ERROR "${script}: exit code ${rc}\n${failed}")
    endif()
    set(err "${err}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "first_minutes")
    run(first_minutes --headless)
    # Production: the fish ever earned grows while the yard plays on, and it
    # arrives through the cattery.
    json_get(before ${WORK}/level5.json fish Acc)
    json_get(after ${WORK}/first_minutes.json fish Acc)
    if(NOT after GREATER before)
        message(FATAL_ERROR "no fish produced after level 5: ${before} -> ${after}")
    endif()
    json_get(level ${WORK}/first_minutes.json cat CatLevel)
    if(NOT level EQUAL 5)
        message(FATAL_ERROR "cat level ${level}, expected 5")
    endif()
    # The same run again gives the same game (--seed, --clock).
    file(RENAME ${WORK}/first_minutes.json ${WORK}/first.json)
    file(REMOVE_RECURSE ${WORK}/data)
    run(first_minutes --headless)
    foreach(section cat fish)
        json_get(a ${WORK}/first.json ${section})
        json_get(b ${WORK}/first_minutes.json ${section})
        if(NOT a STREQUAL b)
            message(FATAL_ERROR "a second run differs in ${section}:\n${a}\n${b}")
        endif()
    endforeach()
    # The level-5 yard, drawn from the save the run left.
    run(level5_shot --offscreen 540x1170)
    if(NOT EXISTS ${WORK}/level5.png)
        message(FATAL_ERROR "no screenshot level5.png")
    endif()
elseif(CASE STREQUAL "sold_cat")
    run(sold_cat --headless)
    if(NOT err MATCHES "guided cat gone before the merge")
        message(FATAL_ERROR "the end of the step was not logged")
    endif()
elseif(CASE STREQUAL "guide_shots")
    run(guide_shots --offscreen 540x1170)
    foreach(shot boot step1 step2 merged)
        if(NOT EXISTS ${WORK}/${shot}.png)
            message(FATAL_ERROR "no screenshot ${shot}.png")
        endif()
        file(SHA256 ${WORK}/${shot}.png hash_${shot})
    endforeach()
    if(hash_step1 STREQUAL hash_step2 OR hash_step2 STREQUAL hash_merged)
        message(FATAL_ERROR "the guide's steps look alike")
    endif()
endif()
