# Library layers: one static library per source folder, each compiled against an include view that holds
# only its own folder and the folders of the layers below it, so an include against the layering fails.
#
#   tavrel_layer(core USES engine puzzle services)   in src/core/CMakeLists.txt (EXCLUDE main.cpp: sources left out)
#   tavrel_sees(my_test core)                                  a test or tool that includes what core sees
#
# The view of a layer is build/include-views/<layer>/, a folder of links named after the folders it may
# include ("engine", "core", ...), each pointing at src/<folder>.

set(TAVREL_VIEW_ROOT ${CMAKE_BINARY_DIR}/include-views)

# The folders a layer may include: itself and, transitively, every layer it uses.
function(tavrel_visible_folders layer out)
  get_property(folders GLOBAL PROPERTY TAVREL_SEES_${layer})
  if(NOT folders)
    message(FATAL_ERROR "tavrel_sees: no layer named ${layer} has been declared yet")
  endif()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(tavrel_make_view name)
  set(view ${TAVREL_VIEW_ROOT}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
endfunction()

function(tavrel_layer layer)
  cmake_parse_arguments(L "" "" "USES;EXCLUDE" ${ARGN})
  set(folders ${layer})
  foreach(used IN LISTS L_USES)
    tavrel_visible_folders(${used} below)
    list(APPEND folders ${below})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY TAVREL_SEES_${layer} ${folders})
  tavrel_make_view(${layer} ${folders})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)  # a layer of headers only
    add_library(${layer} INTERFACE)
    target_link_libraries(${layer} INTERFACE ${L_USES})
    return()
  endif()
  add_library(${layer} STATIC ${sources})
  target_include_directories(${layer} PRIVATE ${TAVREL_VIEW_ROOT}/${layer})
  target_link_libraries(${layer} PUBLIC ${L_USES})
  tavrel_warnings(${layer})
endfunction()

# A target outside src/ (test, benchmark, tool) that includes the headers the layer sees.
function(tavrel_sees target layer)
  target_include_directories(${target} PRIVATE ${TAVREL_VIEW_ROOT}/${layer})
endfunction()
