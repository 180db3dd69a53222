# Writes the seed corpus of each fuzz target under OUT/<target>/ from the checkout at SOURCE: one catalogue
# line per record seed, and the language files, scene and template files and replays as they are.
file(REMOVE_RECURSE ${OUT})

file(GLOB catalogues ${SOURCE}/assets/tavrel/[0-9].txt)
foreach(catalogue IN LISTS catalogues)
  get_filename_component(stem ${catalogue} NAME_WE)
  file(STRINGS ${catalogue} records)
  set(index 0)
  foreach(record IN LISTS records)
    file(WRITE ${OUT}/record_fuzzer/${stem}-${index} "${record}")
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()

function(copy_seeds target)
  file(GLOB_RECURSE files ${ARGN})
  file(COPY ${files} DESTINATION ${OUT}/${target})
endfunction()
copy_seeds(language_fuzzer ${SOURCE}/assets/lang/*.txt)
copy_seeds(scene_fuzzer ${SOURCE}/assets/*.scene.json ${SOURCE}/assets/*.template.json)
copy_seeds(replay_fuzzer ${SOURCE}/tests/cli/*.replay)

# The codes of the daily boards, one per seed (the first word of each board line).
file(STRINGS ${SOURCE}/assets/tavrel/daily.txt lines REGEX "^[2-9A-Z]+ ")
list(SUBLIST lines 0 200 lines)
set(index 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " .*" "" code "${line}")
  file(WRITE ${OUT}/share_code_fuzzer/daily-${index} "${code}")
  math(EXPR index "${index} + 1")
endforeach()
