# One level-1 cat (index 3, so no guide) and no fish, 600 s headless at each
# frame step: the fish earned must not fall with a longer step. A production
# timer that dropped its remainder, or a start-up counted in frames, earned
# 595 / 580 / 565 / 530 here. Arrivals at the very end may differ by one
# production (5 fish).
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
file(REMOVE_RECURSE ${WORK})
set(first "")
foreach(dt 0.05 0.1 0.2 0.5)
    set(data ${WORK}/${dt})
    file(WRITE ${data}/Save/user1/Cat [[{"CatPool":{"3":1},"CatLevel":1,"TopIndex":3}]])
    file(WRITE ${data}/Save/user1/Gold [[{"Num":0.0,"Acc":0.0}]])
    execute_process(COMMAND ${NIMBRA} --headless --dt ${dt} --seconds 600 --seed 1
            --clock 2026-06-01T12:00:00 --assets ${ASSETS} --data-dir ${data}
            --dump-state ${data}/out.json
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    expect_rc(0)
    json_get(fish ${data}/out.json fish Num)
    if(first STREQUAL "")
        set(first ${fish})
        if(fish LESS 590)
            message(FATAL_ERROR "--dt ${dt}: ${fish} fish in 600 s, expected about 595")
        endif()
    else()
        math(EXPR diff "${first} - ${fish}")
        if(diff GREATER 5 OR diff LESS -5)
            message(FATAL_ERROR "--dt ${dt}: ${fish} fish, at --dt 0.05 ${first}")
        endif()
    endif()
endforeach()
