# The game from launch to the home screen through the binary, on save
# fixtures (see home/check.cmake): the greeting after the login on fresh,
# guide and offline saves; the loading text; the receive and lucky red-packet buttons; the
# buy buttons' video reward; the default run's screenshot.
foreach(case fresh loading guide2 pool3 offline receive lucky video screenshot)
    nimbra_scenario(home_${case} ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/home/check.cmake
        DEFINES HERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/home CASE=${case})
endforeach()
