# Library layers: one static library per source folder, each compiled against an include view that holds only its own
# folder and the folders of the layers below it, so an include against the layering fails to build.
#
#   tavrel_layer(core USES engine puzzle services SOURCES a.cpp b.cpp)   in src/core/CMakeLists.txt
#   tavrel_sees(my_test core)                                          a test or tool that includes what core sees
#   tavrel_include_fence()                                             once, after every layer (src/CMakeLists.txt)
#
# The view of a layer is build/include-views/<layer>/, a folder of links named after the folders it may include
# ("engine", "core", ...), each pointing at src/<folder>. A quoted include is looked up beside the including file
# first, which a view cannot stop; the include fence checks what a view cannot (see cmake/IncludeFence.cmake).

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
  cmake_parse_arguments(L "" "" "USES;SOURCES" ${ARGN})
  set(folders ${layer})
  foreach(used IN LISTS L_USES)
    tavrel_visible_folders(${used} below)
    list(APPEND folders ${below})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY TAVREL_SEES_${layer} ${folders})
  set_property(GLOBAL APPEND PROPERTY TAVREL_LAYERS ${layer})
  set_property(GLOBAL PROPERTY TAVREL_USES_${layer} ${L_USES})
  tavrel_make_view(${layer} ${folders})

  if(NOT L_SOURCES)  # a layer of headers only
    add_library(${layer} INTERFACE)
    target_link_libraries(${layer} INTERFACE ${L_USES})
    return()
  endif()
  add_library(${layer} STATIC ${L_SOURCES})
  target_include_directories(${layer} PRIVATE ${TAVREL_VIEW_ROOT}/${layer})
  target_link_libraries(${layer} PUBLIC ${L_USES})
  tavrel_warnings(${layer})
endfunction()

# A target outside src/ (test, benchmark, tool) that includes the headers the layer sees.
function(tavrel_sees target layer)
  target_include_directories(${target} PRIVATE ${TAVREL_VIEW_ROOT}/${layer})
endfunction()

# Every build checks the includes of every layer's files (cmake/IncludeFence.cmake) before it compiles them.
function(tavrel_include_fence)
  get_property(layers GLOBAL PROPERTY TAVREL_LAYERS)
  set(config "")
  foreach(layer IN LISTS layers)
    get_property(sees GLOBAL PROPERTY TAVREL_SEES_${layer})
    get_property(uses GLOBAL PROPERTY TAVREL_USES_${layer})
    string(APPEND config "list(APPEND LAYERS ${layer})\nset(SEES_${layer} ${sees})\nset(USES_${layer} ${uses})\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/include-fence-layers.cmake "${config}")
  add_custom_target(include_fence ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DLAYERS_FILE=${CMAKE_BINARY_DIR}/include-fence-layers.cmake
            -P ${CMAKE_SOURCE_DIR}/cmake/IncludeFence.cmake
    COMMENT "Checking the includes of every layer")
  foreach(layer IN LISTS layers)
    add_dependencies(${layer} include_fence)
  endforeach()
endfunction()
