# Runs the include fence over a small tree of two layers and expects it to refuse each crossing: a climbing include,
# an include that names no folder, a layer above, a library in the pure puzzle rules, and a declared layer never used.
file(REMOVE_RECURSE ${WORK}/fence)
file(WRITE ${WORK}/fence/src/puzzle/Rules.h "#include <vector>\n#include <nlohmann/json.hpp>\n#include <SDL.h>\n")
file(WRITE ${WORK}/fence/src/core/Game.cpp
     "#include \"core/Game.h\"\n#include \"../screens/Panel.h\"\n#include \"Helper.h\"\n#include \"screens/Panel.h\"\n")
file(WRITE ${WORK}/fence/layers.cmake "list(APPEND LAYERS puzzle core)\nset(SEES_puzzle puzzle)\nset(USES_puzzle)\n"
                                      "set(SEES_core core puzzle)\nset(USES_core puzzle)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/fence/src -DLAYERS_FILE=${WORK}/fence/layers.cmake -P ${FENCE}
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "the fence let every crossing through")
endif()
string(REGEX REPLACE "[ \n]+" " " err "${err}")  # the message as one line, however CMake wrapped it
foreach(expected "\"../screens/Panel.h\" climbs out of its folder" "\"Helper.h\" names no folder"
                 "\"screens/Panel.h\" is outside what core may include" "<SDL.h> is a library the pure puzzle rules may not use"
                 "declares that it uses puzzle, but none of its files includes puzzle/")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the fence did not say: ${expected}\n${err}")
  endif()
endforeach()
string(FIND "${err}" "<nlohmann/json.hpp>" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the fence refused nlohmann in the puzzle rules:\n${err}")
endif()
