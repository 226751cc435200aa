# Panels and tips through the game binary's script lines, checked through the
# state dump (see ui/check.cmake).
foreach(case tips badopen screenshot)
    nimbra_scenario(ui_${case} ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/ui/check.cmake
        DEFINES SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/ui/${case}.txt CASE=${case})
endforeach()
