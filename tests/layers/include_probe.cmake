# Compiles `#include "HEADER"` with only the include view VIEW and passes when the header is not found there.
string(MAKE_C_IDENTIFIER "${VIEW}_${HEADER}" id)  # two layers may probe one header at once
set(source ${WORK}/probe_${id}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${VIEW} ${source} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(code EQUAL 0)
  message(FATAL_ERROR "${HEADER} compiled against ${VIEW}: the layering is not enforced")
endif()
if(NOT err MATCHES "No such file or directory")
  message(FATAL_ERROR "${HEADER} failed against ${VIEW} for another reason:\n${err}")
endif()
