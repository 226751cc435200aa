# The control protocol over the game binary: a first session (buy, merge, a
# booster panel and its button, bad commands), then a return three hours
# later with the offline award (see driver/control.cmake).
nimbra_scenario(driver_control ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/control.cmake
    DEFINES HERE=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver)
