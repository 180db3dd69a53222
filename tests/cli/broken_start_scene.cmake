# A start scene with a bad colour ("#GGF7E8") is refused with a log line naming the file, the object and the
# field, and the game ends with an error code instead of aborting.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
file(READ ${WORK}/assets/scenes/Boot.scene.json boot)
string(REPLACE "\"#FFF7E8\"" "\"#GGF7E8\"" boot "${boot}")
file(WRITE ${WORK}/assets/scenes/Boot.scene.json "${boot}")
execute_process(COMMAND ${TAVREL} --headless --frames 5 --assets ${WORK}/assets --prefs ${WORK}/prefs.sqlite
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}:\n${err}")
endif()
if(NOT err MATCHES "Boot.scene.json: object \"Canvas/[^\"]*\": Text.color: expected a colour")
  message(FATAL_ERROR "no log line naming the file, the object and the field:\n${err}")
endif()
