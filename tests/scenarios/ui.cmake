# Panels and tips through the game binary's script lines, checked through the
# state dump (see ui/check.cmake).
foreach(case tips badopen screenshot)
    add_test(NAME scenario_ui_${case}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DASSETS=${PROJECT_SOURCE_DIR}/assets
            -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/ui/${case}.txt
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_ui_${case}
            -DCASE=${case}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/ui/check.cmake)
endforeach()
