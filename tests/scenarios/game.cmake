# The game binary with the shipped data: a new player's records after a first
# run, and the login counted again by a second run on the same data folder.
nimbra_scenario(game_new_player_then_second_login ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/game/new_player.cmake)
# Quitting and going to the background save; a kill saves nothing more.
nimbra_scenario(game_quit_saves_kill_does_not ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/game/exit_saves.cmake
    DEFINES SCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/game)
