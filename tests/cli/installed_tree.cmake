# cmake --install makes a tree that can be moved: installed, then moved elsewhere, the game starts from another
# working directory, finds its assets beside itself (no asset is missing), draws the main menu and exits cleanly;
# --assets still overrides the installed assets.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/first RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${rc}")
endif()
file(RENAME ${WORK}/first ${WORK}/moved)
set(root ${WORK}/moved)
foreach(file bin/tavrel share/tavrel/assets/scenes/Boot.scene.json share/applications/tavrel.desktop
             share/icons/hicolor/scalable/apps/tavrel.svg)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "the installed tree has no ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${root}/bin/tavrel --headless --frames 60 --prefs ${WORK}/prefs.sqlite --dump ${WORK}/dump.json
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "missing|cannot")
  message(FATAL_ERROR "the installed game exited with ${rc}, or lacked an asset:\n${err}")
endif()
file(READ ${WORK}/dump.json dump)
string(JSON scene GET "${dump}" currentScene)
if(NOT scene STREQUAL "MainMenu")
  message(FATAL_ERROR "expected the main menu, the current scene is ${scene}")
endif()
# An empty folder given with --assets is the source, not the installed assets: the start scene is missing.
file(MAKE_DIRECTORY ${WORK}/empty)
execute_process(COMMAND ${root}/bin/tavrel --headless --frames 5 --assets ${WORK}/empty --prefs ${WORK}/prefs.sqlite
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "start scene \"Boot\" is missing")
  message(FATAL_ERROR "--assets did not override the installed assets (exit ${rc}):\n${err}")
endif()
