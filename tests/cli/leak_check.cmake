# A sanitizer build's run ends through the sanitizers' exit checks (the leak check among them) rather than the
# quick exit of other builds, whichever compiler made it: asked to, the address sanitizer prints its exit stats.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=atexit=1:detect_leaks=1
                        ${TAVREL} --headless --frames 30 --prefs ${WORK}/prefs.sqlite RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tavrel exited with ${rc}:\n${err}")
endif()
if(NOT err MATCHES "AddressSanitizer exit stats")
  message(FATAL_ERROR "the run ended before the sanitizers' exit checks:\n${err}")
endif()
