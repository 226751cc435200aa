# Leaving the game or going to the background saves the play time (timer
# record) and the fish; a kill, as a crash would, saves nothing more. -D NIMBRA, WORK, SCRIPTS.
file(REMOVE_RECURSE ${WORK})

function(play name)
    file(MAKE_DIRECTORY ${WORK}/${name})
    execute_process(COMMAND ${NIMBRA} --headless --frames 600 --data-dir ${WORK}/${name}/data
                            --clock 2026-03-01T10:00:00 --script ${SCRIPTS}/${name}.txt
        WORKING_DIRECTORY ${WORK}/${name} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${name}: nimbra exited ${rc}\n${err}")
    endif()
    # A record never saved counts as no play time.
    set(total 0)
    set(file ${WORK}/${name}/data/Save/user1/TimerStorageData)
    if(EXISTS ${file})
        file(READ ${file} timer)
        string(JSON total GET "${timer}" TotalTicks)
    endif()
    set(${name}_total ${total} PARENT_SCOPE)
    if(EXISTS ${WORK}/${name}/data/Save/user1/Gold)
        set(${name}_fish ON PARENT_SCOPE)
    endif()
endfunction()

play(quit)
play(background)
play(kill)
# One second of play is 10,000,000 ticks.
if(quit_total LESS 10000000)
    message(FATAL_ERROR "quit: play time not saved on leaving (TotalTicks=${quit_total})")
endif()
if(NOT quit_fish)
    message(FATAL_ERROR "quit: fish record not saved on leaving")
endif()
if(background_total LESS 10000000 OR NOT background_fish)
    message(FATAL_ERROR "background: records not saved (TotalTicks=${background_total})")
endif()
if(NOT kill_total LESS 10000000)
    message(FATAL_ERROR "kill: play time saved like a quit (TotalTicks=${kill_total})")
endif()
