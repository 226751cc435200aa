# The game binary with the shipped data: a new player's records after a first
# run, and the login counted again by a second run on the same data folder.
add_test(NAME scenario_game_new_player_then_second_login
    COMMAND ${CMAKE_COMMAND}
        -DNIMBRA=$<TARGET_FILE:nimbra>
        -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_game_new_player
        -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/game/new_player.cmake)
set_tests_properties(scenario_game_new_player_then_second_login PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")

add_test(NAME scenario_game_quit_saves_kill_does_not
    COMMAND ${CMAKE_COMMAND}
        -DNIMBRA=$<TARGET_FILE:nimbra>
        -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_game_exit
        -DSCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/game
        -P ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/game/exit_saves.cmake)
set_tests_properties(scenario_game_quit_saves_kill_does_not PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
