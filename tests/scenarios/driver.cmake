# The game binary as the test driver: scripted input against a small test
# scene or the shipped game, checked through the state dump and the
# scripts' own expect lines (see driver/check.cmake).
foreach(case basic quit kill bad missing pointer wrongexpect noui game)
    nimbra_scenario(driver_${case} ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/check.cmake
        DEFINES ASSETS=${CMAKE_CURRENT_SOURCE_DIR}/assets GAME_ASSETS=${PROJECT_SOURCE_DIR}/assets
                SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/${case}.txt CASE=${case})
endforeach()
