# Plays the sample offline match with a trace, quietly: cmake -DHOST=... -DDEV_CONFIG=... -DSETTINGS=...
# -DTRACE=... -DFRAMES=... -P PlaySampleMatch.cmake
file(MAKE_DIRECTORY ${SETTINGS})
execute_process(COMMAND ${HOST} --dev-config ${DEV_CONFIG} --offline-join --seed 1 --frames ${FRAMES}
                        --until frames --writable-dir ${SETTINGS} --trace ${TRACE}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the sample match for the trace failed: ${status}")
endif()
