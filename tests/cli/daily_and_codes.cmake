cmake_policy(SET CMP0054 NEW)  # quoted words are words, never the names of variables
# The daily puzzle and board codes in the real executable: --date of two dates gives two daily boards and the same
# date the same one; a replay wins the board of 2026-01-05 and the streak it raises is there after a restart;
# --open starts on the 51-move expert start with par 51; a bad code leaves the game on the main menu, saying why.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run(NAME ARGS...): one headless run with its own dump WORK/NAME.json; its log in NAME_err.
function(run name)
  execute_process(COMMAND ${TAVREL} --headless --fixed-dt 0.016 --dump ${WORK}/${name}.json ${ARGN}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tavrel ${ARGN} exited with ${rc}:\n${err}")
  endif()
  set(${name}_err "${err}" PARENT_SCOPE)
  file(READ ${WORK}/${name}.json dump)
  set(${name} "${dump}" PARENT_SCOPE)
endfunction()

run(monday --frames 5 --date 2026-01-05 --prefs ${WORK}/dates.sqlite)
run(tuesday --frames 5 --date 2026-01-06 --prefs ${WORK}/dates.sqlite)
run(mondayAgain --frames 5 --date 2026-01-05 --prefs ${WORK}/dates.sqlite)
string(JSON first GET "${monday}" state daily code)
string(JSON second GET "${tuesday}" state daily code)
string(JSON again GET "${mondayAgain}" state daily code)
if(first STREQUAL "" OR first STREQUAL second OR NOT first STREQUAL again)
  message(FATAL_ERROR "daily boards: 2026-01-05 ${first}, 2026-01-06 ${second}, 2026-01-05 again ${again}")
endif()

run(won --frames 720 --date 2026-01-05 --prefs ${WORK}/won.sqlite --input ${REPLAY} --shots ${WORK})
run(restarted --frames 5 --date 2026-01-05 --prefs ${WORK}/won.sqlite)
foreach(dump won restarted)
  string(JSON solved GET "${${dump}}" state daily solved)
  string(JSON streak GET "${${dump}}" state daily streak)
  string(JSON moves GET "${${dump}}" state daily moves)
  if(NOT solved STREQUAL "ON" OR NOT streak EQUAL 1 OR NOT moves EQUAL 9)
    message(FATAL_ERROR "${dump}: expected the daily board solved in 9 moves with a streak of 1 (solved ${solved}, streak ${streak}, moves ${moves})")
  endif()
endforeach()

run(opened --frames 120 --open 63wy-78dn-x --prefs ${WORK}/open.sqlite)
string(JSON shown GET "${opened}" state screen shown)
string(JSON kind GET "${opened}" state game board kind)
string(JSON openedCode GET "${opened}" state game board code)
string(JSON par GET "${opened}" state game par)
if(NOT shown STREQUAL "Game" OR NOT kind STREQUAL "code" OR NOT openedCode STREQUAL "63WY78DNX" OR NOT par EQUAL 51)
  message(FATAL_ERROR "--open: expected the board of 63WY78DNX with par 51 on the game screen (screen ${shown}, ${kind} ${openedCode}, par ${par})")
endif()

run(refused --frames 120 --open 63WY78DNY --prefs ${WORK}/open.sqlite)
string(JSON shown GET "${refused}" state screen shown)
if(NOT shown STREQUAL "MainMenu" OR NOT refused_err MATCHES "--open: the code \"63WY78DNY\" opens no board: this code has a typing mistake")
  message(FATAL_ERROR "a mistyped --open: expected the main menu and the log line (screen ${shown}):\n${refused_err}")
endif()
