# A new player's first minutes through the binary on a fresh data folder: the
# guide's two steps, then buying and merging by script up to cat level 5 with
# production and the cattery at work (headless, checked by the script's
# expect lines and the dumps); the guide's steps and the level-5 yard drawn
# offscreen; a guided cat sold during the merge step (see guide/check.cmake).
foreach(case first_minutes guide_shots sold_cat)
    nimbra_scenario(guide_${case} ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/guide/check.cmake
        DEFINES HERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/guide CASE=${case})
endforeach()
