# A new player's first minutes through the binary on a fresh data folder: the
# guide's two steps, then buying and merging by script up to cat level 5 with
# production and the cattery at work (headless, checked by the script's
# expect lines and the dumps); the guide's steps and the level-5 yard drawn
# offscreen; a guided cat sold during the merge step (see guide/check.cmake).
foreach(case first_minutes guide_shots sold_cat)
    add_test(NAME scenario_guide_${case}
        COMMAND ${CMAKE_COMMAND}
            -DNIMBRA=$<TARGET_FILE:nimbra>
            -DASSETS=${PROJECT_SOURCE_DIR}/assets
            -DHERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/guide
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_guide_${case}
            -DCASE=${case}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/guide/check.cmake)
    set_tests_properties(scenario_guide_${case} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endforeach()
