# Runs the game binary headless with a script of panel and tip lines and
# checks its exit code and state dumps. -D variables: NIMBRA, ASSETS, SCRIPT,
# WORK (a fresh folder), CASE (tips|badopen|screenshot).
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(CASE STREQUAL "screenshot")
    set(display --offscreen 540x1170)
else()
    set(display --headless)
endif()
execute_process(COMMAND ${NIMBRA} ${display} --assets ${ASSETS} --data-dir ${WORK}/data
        --script ${SCRIPT} --dump-state ${WORK}/out.json
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)

# Whether the panel `name` is among the open panels of the dump (the game's
# own panels, the home screen among them, are open beside it).
function(expect_panel file name present)
    expect_member(${file} ${name} ${present} panels)
endfunction()

if(CASE STREQUAL "tips")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "exit code ${rc}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
    expect_panel(${WORK}/mid.json SimpleTipsUI ON)
    expect_json(${WORK}/mid.json 猫咪数量达到上限 tips visible 0)
    expect_length(${WORK}/two.json 2 tips visible)
    expect_json(${WORK}/two.json 今日次数用光啦 tips visible 1)
    expect_length(${WORK}/out.json 0 tips visible)
    expect_length(${WORK}/out.json 2 tips shown)
    expect_panel(${WORK}/out.json SimpleTipsUI ON)
elseif(CASE STREQUAL "screenshot")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "exit code ${rc}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
    foreach(shot before tip gone)
        if(NOT EXISTS ${WORK}/${shot}.png)
            message(FATAL_ERROR "no screenshot ${shot}.png\n${err}")
        endif()
        file(SHA256 ${WORK}/${shot}.png ${shot})
    endforeach()
    if(tip STREQUAL before)
        message(FATAL_ERROR "the tip does not show at 0.5 s")
    endif()
    # The home screen lives on under the tip, so the last picture is not the
    # first one again: the dump tells that the tip has gone.
    expect_length(${WORK}/out.json 0 tips visible)
elseif(CASE STREQUAL "badopen")
    if(NOT rc EQUAL 1)
        message(FATAL_ERROR "exit code ${rc}, expected 1\n${err}")
    endif()
    if(NOT err MATCHES "unknown panel code 'NoSuchUI'")
        message(FATAL_ERROR "the unknown code was not reported\n${err}")
    endif()
endif()
