# The game binary as the test driver: scripted input against a small test
# scene or the shipped game, checked through the state dump and the
# scripts' own expect lines (see driver/check.cmake).
foreach(case basic quit kill bad missing pointer wrongexpect noui game)
    add_test(NAME scenario_driver_${case}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DASSETS=${CMAKE_CURRENT_SOURCE_DIR}/assets
            -DGAME_ASSETS=${PROJECT_SOURCE_DIR}/assets
            -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/${case}.txt
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_driver_${case}
            -DCASE=${case}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/check.cmake)
endforeach()
