# The yard through the game binary on save fixtures: buying, merging by hand
# and by the booster, the red-packet merge, production credited on arrival,
# the cattery level, drops on the shop, a wrong drop, the wild cat, the lucky cat, and
# screenshots of a full yard.
function(yard_scenario name script fixture display)
    nimbra_scenario(yard_${name} ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/yard/check.cmake
        DEFINES HERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/yard CASE=${name} SCRIPT=${script} FIXTURE=${fixture}
                DISPLAY=${display})
endfunction()

yard_scenario(buy buy full headless)
yard_scenario(buy_exact buy_exact exact headless)
yard_scenario(merge merge merge headless)
yard_scenario(merge10 merge10 merge10 headless)
yard_scenario(production production "" headless)
yard_scenario(cattery cattery cattery headless)
yard_scenario(automerge automerge automerge headless)
yard_scenario(autospecial autospecial autospecial headless)
yard_scenario(shop shop drops_later headless)
yard_scenario(shop_first shop_first drops headless)
yard_scenario(wild wild drops_later headless)
yard_scenario(lucky lucky drops_later headless)
yard_scenario(wrong wrong drops_later headless)
yard_scenario(screens screens screens offscreen)
