# The yard's timers do not depend on the frame step: one cat over ten
# minutes earns the same fish at every --dt (see driver/timers.cmake).
nimbra_scenario(driver_timers ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/driver/timers.cmake)
