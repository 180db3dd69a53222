# The browser build with emscripten: included by the top CMakeLists.txt in place of its pkg-config and
# find_package lookups when CMAKE_SYSTEM_NAME is Emscripten (emcmake cmake ...).
#
# Libraries: the static ones that scripts/web/build-deps.sh builds into TAVREL_WEB_DEPS/prefix, as the
# imported targets the native build uses:
#   PkgConfig::SDL2                 SDL2 with SDL2_image, SDL2_ttf (freetype) and SDL2_mixer
#   SQLite::SQLite3                 nlohmann_json::nlohmann_json       CLI11::CLI11
#   TWEENY_INCLUDE_DIR              the folder holding tweeny/tweeny.h
#   box2d::box2d                    from its CMake package in the prefix
#   PhysFS::PhysFS                  only when the PhysicsFS source could be built
# The game's executable then calls tavrel_web_executable(<target> <asset folder>) for the page.
#
# What the C++ sources need on this toolchain (emscripten 3.1.6, clang 14, libc++ 13):
#   - <coroutine>: given by cmake/web/include/coroutine, on the include path of every target here.
#   - floating-point std::from_chars is missing: number parsing needs a fallback (strtod works, the
#     browser's C locale is always "C").
#   - the main loop must return to the browser after each frame: emscripten_set_main_loop_arg with the
#     loop's state on the heap (the stack frame of the function that starts the loop does not survive).
#   - the preference folder (SDL_GetPrefPath) lives in memory unless IDBFS is mounted on it and loaded
#     before the store opens; each write needs an FS.syncfs(false) to reach IndexedDB.
#   - the asset folder is preloaded at TAVREL_WEB_ASSET_MOUNT (/assets): the default asset root.
#   - exceptions are caught by the code: -fexceptions on every compile and link (set here).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for emscripten builds: configure with emcmake cmake")
endif()

set(TAVREL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Cache folder of scripts/web/build-deps.sh")
set(TAVREL_WEB_PREFIX "${TAVREL_WEB_DEPS}/prefix")
set(TAVREL_WEB_ASSET_MOUNT "/assets" CACHE STRING "Where the asset folder appears in the page's file system")
if(NOT EXISTS "${TAVREL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${TAVREL_WEB_PREFIX}: run scripts/web/build-deps.sh ${TAVREL_WEB_DEPS}")
endif()

# The emscripten toolchain searches only its sysroot; the prefix becomes one more root.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TAVREL_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${TAVREL_WEB_PREFIX}")

# Static SDL satellites install no pkg-config file: their CMake packages, from the prefix only (the
# sysroot holds a config file of emscripten's own SDL2 port, which is not built here).
# SDL2_image's package asks for libjpeg and libpng even when stb_image decodes both (as here): empty
# stand-ins satisfy it.
foreach(codec JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${codec})
    add_library(${codec} INTERFACE IMPORTED)
  endif()
endforeach()
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${package} CONFIG REQUIRED PATHS "${TAVREL_WEB_PREFIX}/lib/cmake" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endforeach()

# Found here in the prefix; the engine's own find_package(box2d) then reuses box2d_DIR.
find_package(box2d CONFIG REQUIRED PATHS "${TAVREL_WEB_PREFIX}/lib/cmake" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
# A plain -I, ahead of the system folders: emcc puts its SDL 1 headers (sysroot/include/SDL) on the
# system path, and an imported -isystem folder would come after them.
target_compile_options(PkgConfig::SDL2 INTERFACE "-I${TAVREL_WEB_PREFIX}/include/SDL2")

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${TAVREL_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TAVREL_WEB_PREFIX}/include")

# Header-only libraries, copied into the prefix from Debian's packages.
foreach(header nlohmann/json.hpp CLI/CLI.hpp tweeny/tweeny.h)
  if(NOT EXISTS "${TAVREL_WEB_PREFIX}/include/${header}")
    message(FATAL_ERROR "${header} is missing in ${TAVREL_WEB_PREFIX}/include: run scripts/web/build-deps.sh again")
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TAVREL_WEB_PREFIX}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TAVREL_WEB_PREFIX}/include")
set(TWEENY_INCLUDE_DIR "${TAVREL_WEB_PREFIX}/include" CACHE PATH "Folder holding tweeny/tweeny.h" FORCE)

if(EXISTS "${TAVREL_WEB_PREFIX}/lib/libphysfs.a")
  add_library(PhysFS::PhysFS STATIC IMPORTED)
  set_target_properties(PhysFS::PhysFS PROPERTIES
    IMPORTED_LOCATION "${TAVREL_WEB_PREFIX}/lib/libphysfs.a"
    INTERFACE_INCLUDE_DIRECTORIES "${TAVREL_WEB_PREFIX}/include")
endif()

# Every C++ file: the <coroutine> header above, and exceptions (emcc turns catching off by default).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${CMAKE_CURRENT_LIST_DIR}/web/include>" -fexceptions)
add_link_options(-fexceptions)

# The page: <target>.html beside <target>.js, <target>.wasm and <target>.data (the preloaded assets).
function(tavrel_web_executable target assets)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # The page is linked again when the shell or an asset changes.
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${assets}/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/shell.html" ${asset_files})
  set(funcs "${CMAKE_CURRENT_BINARY_DIR}/${target}-library-funcs.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${assets}@${TAVREL_WEB_ASSET_MOUNT}"
    "SHELL:--shell-file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/shell.html"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # Debian's emcc fails while minifying the page.
    -sMINIFY_HTML=0
    # SDL's audio calls these from its JS side without declaring them. Read from a file: the names
    # start with '$', which the shell of the link command would expand.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    # The preference folder is kept in IndexedDB.
    -lidbfs.js)
  # Beside the page: its icons from the app icon (favicon.svg for the browser's tab, a PNG for phones' home
  # screens, which take no SVG), and a .gz of every text or code file for scripts/web/serve.py to send
  # compressed (-n: no name or time inside, so the same build gives the same bytes).
  find_program(TAVREL_RSVG_CONVERT rsvg-convert)
  if(NOT TAVREL_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert makes the page's PNG icon: apt-get install librsvg2-bin (scripts/web/build-deps.sh does)")
  endif()
  find_program(TAVREL_GZIP gzip REQUIRED)
  set(out "$<TARGET_FILE_DIR:${target}>")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${assets}/art/app_icon.svg" "${out}/favicon.svg"
    COMMAND ${TAVREL_RSVG_CONVERT} -w 180 -h 180 -o "${out}/icon.png" "${assets}/art/app_icon.svg"
    COMMAND ${TAVREL_GZIP} -9 -n -k -f "${out}/${target}.html" "${out}/${target}.js" "${out}/${target}.wasm"
            "${out}/${target}.data" "${out}/favicon.svg"
    COMMENT "Icons and compressed copies of the page"
    VERBATIM)
endfunction()
