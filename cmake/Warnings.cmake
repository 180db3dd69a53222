# Warning flags for our own targets: call tavrel_warnings(target).
function(tavrel_warnings target)
  # GCC's -Wshadow=local has no clang spelling (clang warns of it as an unknown option); clang takes -Wshadow.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                         $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow,-Wshadow=local> $<$<BOOL:${TAVREL_WERROR}>:-Werror>)
endfunction()
