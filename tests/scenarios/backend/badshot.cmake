# Runs the binary with a screenshot line that cannot be written and expects
# exit code 1 (a failed script line) with the reason in the log, not a crash.
execute_process(COMMAND ${NIMBRA} --assets ${ASSETS} --scene demo --offscreen 90x195
                        --script ${SCRIPT}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "expected exit code 1, got ${rc}\n${err}")
endif()
if(NOT err MATCHES "script line 3 failed; screenshot: cannot write")
    message(FATAL_ERROR "the failed line is not reported:\n${err}")
endif()
if(EXISTS no-such-dir/shot.png.tmp)
    message(FATAL_ERROR "a partial screenshot was left behind")
endif()
