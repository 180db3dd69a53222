# The save shared with other programs. A second copy of the game on the save of a running one is refused at start
# with a message, and the first copy's win is kept. A backup or sync tool holding the save's lock for 10 s, from
# before the game starts or from just after, is waited for: every win of the run reaches the file.
# -DHOLD_LOCK is the helper that holds the lock, -DWIN a replay winning easy level 1, -DTWO_WINS one winning levels
# 1 and 2.

# The easy levels passed that a new run reads from the save.
function(levels_passed out)
  execute_process(COMMAND ${TAVREL} --headless --scene Game --frames 2 --prefs ${WORK}/prefs.sqlite --dump ${WORK}/check.json
                  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the checking run exited with ${rc}:\n${err}")
  endif()
  file(READ ${WORK}/check.json dump)
  string(JSON passed GET "${dump}" state game levelPass 0)
  set(${out} ${passed} PARENT_SCOPE)
endfunction()

# A second copy while the first plays.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND sh -c "\"$0\" --headless --scene Game --frames 400 --fixed-dt 0.016 --prefs prefs.sqlite --input \"$1\" --shots . 2>first.txt &
                 first=$!
                 i=0; while [ ! -e prefs.sqlite ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i+1)); done
                 \"$0\" --headless --scene Game --frames 400 --fixed-dt 0.016 --prefs prefs.sqlite --input \"$1\" --shots . 2>second.txt
                 echo $?; wait $first; echo $?" ${TAVREL} ${WIN}
  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE codes TIMEOUT 120)
string(REGEX REPLACE "[\r\n]+" ";" codes "${codes}")
list(GET codes 0 second)
list(GET codes 1 first)
file(READ ${WORK}/second.txt said)
if(NOT second EQUAL 1 OR NOT said MATCHES "is in use by another copy of the game")
  message(FATAL_ERROR "expected the second copy refused with exit code 1 and a message, got ${second}:\n${said}")
endif()
if(NOT first EQUAL 0)
  message(FATAL_ERROR "the first copy exited with ${first}")
endif()
levels_passed(passed)
if(NOT passed EQUAL 1)
  message(FATAL_ERROR "the first copy's win is not in the save: levelPass[0]=${passed}")
endif()

# A lock held for 10 s, taken before the game starts and just after it has.
foreach(delay 0 0.5)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(
    COMMAND sh -c "if [ \"$3\" = 0 ]; then \"$2\" prefs.sqlite 10 ready & fi
                   i=0; while [ \"$3\" = 0 ] && [ ! -e ready ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i+1)); done
                   \"$0\" --headless --scene Game --frames 760 --fixed-dt 0.016 --prefs prefs.sqlite --input \"$1\" --shots . 2>run.txt &
                   run=$!
                   if [ \"$3\" != 0 ]; then sleep $3; \"$2\" prefs.sqlite 10 ready; fi
                   wait $run; echo $?; wait" ${TAVREL} ${TWO_WINS} ${HOLD_LOCK} ${delay}
    WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE TIMEOUT 120)
  file(READ ${WORK}/run.txt said)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "with the lock taken after ${delay} s the game exited with ${rc}:\n${said}")
  endif()
  if(NOT said MATCHES "is locked by another program; waited 2 s, trying again")
    message(FATAL_ERROR "with the lock taken after ${delay} s the game never waited for it:\n${said}")
  endif()
  levels_passed(passed)
  if(NOT passed EQUAL 2)
    message(FATAL_ERROR "with the lock taken after ${delay} s the run's wins are not all in the save: levelPass[0]=${passed}\n${said}")
  endif()
endforeach()
