# Runs the game binary offscreen at SIZE (WxH) on the played save in
# fixture/, with the safe-area INSETS (T,R,B,L, may be empty), and checks the
# dumped home screen with CHECK (nimbra_layout_check). -D NIMBRA, CHECK,
# HERE, WORK, SIZE, INSETS.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data/Save/user1)
file(GLOB records ${HERE}/fixture/*)
file(COPY ${records} DESTINATION ${WORK}/data/Save/user1)
set(extra)
if(INSETS)
    set(extra --safe-area ${INSETS})
endif()
execute_process(COMMAND ${NIMBRA} --offscreen ${SIZE} ${extra} --data-dir ${WORK}/data --seed 7
        --clock 2026-03-01T10:00:00 --script ${HERE}/home.txt
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
string(REPLACE "x" ";" wh ${SIZE})
list(GET wh 0 w)
list(GET wh 1 h)
execute_process(COMMAND ${CHECK} ${WORK}/home.json ${w} ${h} ${INSETS}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "layout at ${SIZE} ${INSETS}:\n${err}\ntargets:\n${out}")
endif()
