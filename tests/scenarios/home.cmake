# The game from launch to the home screen through the binary, on save
# fixtures (see home/check.cmake): the greeting after the login on fresh,
# guide and offline saves; the receive and lucky red-packet buttons; the
# buy buttons' video reward; the default run's screenshot.
foreach(case fresh guide2 pool3 offline receive lucky video screenshot)
    add_test(NAME scenario_home_${case}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DDIR=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/home
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_home_${case}
            -DCASE=${case}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/home/check.cmake)
    set_tests_properties(scenario_home_${case} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endforeach()
