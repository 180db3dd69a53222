# Started where no display can be opened (no DISPLAY, no Wayland, no video driver asked for) and without --headless,
# the game ends at once with exit code 1 and says why, instead of running unseen.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${TAVREL} --frames 30 --prefs ${WORK}/prefs.sqlite
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "no display could be opened \\(start it on a display, or with --headless\\)")
  message(FATAL_ERROR "expected exit code 1 and the no-display line, got ${rc}:\n${err}")
endif()
