# Android build of the native side: SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and SQLite built from
# source folders, the header-only libraries taken from a folder of headers, and the game built as the shared
# library `main` that SDL's Java activity loads. android/app/build.gradle passes every folder below.
#
# The top CMakeLists.txt includes this file once, on the line before `find_package(PkgConfig REQUIRED)`:
#
#   include(cmake/Android.cmake)
#
# Off Android the file returns at once. On Android it makes the top file's unchanged dependency calls find
# what it built here (and PhysFS::PhysFS and box2d::box2d, from TAVREL_PHYSFS_DIR and TAVREL_BOX2D_DIR, which
# src/engine links): find_package(PkgConfig | nlohmann_json | SQLite3 | CLI11) are answered from CMake's
# package redirect folder, pkg_check_modules(SDL2 ... IMPORTED_TARGET ...) finds PkgConfig::SDL2 (an
# interface target standing for all four SDL libraries), and TWEENY_INCLUDE_DIR is preset. When the top
# directory has been read, the library `main` is added from src/app/main.cpp, linked against the game's top
# static library TAVREL_APP_TARGET.
#
# TAVREL_ANDROID_ON_HOST=ON runs all of this on the desktop (android/host_check.sh): a check of this file,
# the folder settings and the `main` library without an NDK.

include_guard(GLOBAL)
option(TAVREL_ANDROID_ON_HOST "Build the Android native side on the desktop, to check it without an NDK" OFF)
if(NOT ANDROID AND NOT TAVREL_ANDROID_ON_HOST)
  return()
endif()

set(TAVREL_SDL_DIR "" CACHE PATH "SDL2 source folder (the release whose Java sources the Gradle build compiles)")
set(TAVREL_SDL_IMAGE_DIR "" CACHE PATH "SDL2_image source folder")
set(TAVREL_SDL_TTF_DIR "" CACHE PATH "SDL2_ttf source folder")
set(TAVREL_SDL_MIXER_DIR "" CACHE PATH "SDL2_mixer source folder")
set(TAVREL_FREETYPE_DIR "" CACHE PATH "FreeType source folder for SDL2_ttf; empty: SDL2_ttf's own external/freetype")
set(TAVREL_SQLITE_DIR "" CACHE PATH "Folder holding the SQLite amalgamation, sqlite3.c and sqlite3.h")
set(TAVREL_PHYSFS_DIR "" CACHE PATH "PhysicsFS source folder (the game reads its assets archive through it)")
set(TAVREL_BOX2D_DIR "" CACHE PATH "Box2D source folder (the 2D physics of the touch push effect)")
set(TAVREL_HEADERS_DIR "" CACHE PATH "Folder holding nlohmann/json.hpp, CLI/CLI.hpp and tweeny/tweeny.h")
set(TAVREL_APP_TARGET app CACHE STRING "The game's top static library, linked into the shared library main")

# A folder setting must hold the file that shows it is the right folder.
function(tavrel_android_require var file)
  if(NOT ${var} OR NOT EXISTS "${${var}}/${file}")
    message(FATAL_ERROR "${var} must name a folder holding ${file} (it is \"${${var}}\"); see android/README.md")
  endif()
endfunction()

tavrel_android_require(TAVREL_SDL_DIR include/SDL.h)
tavrel_android_require(TAVREL_SDL_IMAGE_DIR SDL_image.h)
tavrel_android_require(TAVREL_SDL_TTF_DIR SDL_ttf.h)
tavrel_android_require(TAVREL_SDL_MIXER_DIR include/SDL_mixer.h)
tavrel_android_require(TAVREL_SQLITE_DIR sqlite3.c)
tavrel_android_require(TAVREL_SQLITE_DIR sqlite3.h)
tavrel_android_require(TAVREL_PHYSFS_DIR src/physfs.h)
tavrel_android_require(TAVREL_BOX2D_DIR include/box2d/box2d.h)
tavrel_android_require(TAVREL_HEADERS_DIR nlohmann/json.hpp)
tavrel_android_require(TAVREL_HEADERS_DIR CLI/CLI.hpp)
tavrel_android_require(TAVREL_HEADERS_DIR tweeny/tweeny.h)
if(TAVREL_FREETYPE_DIR)
  tavrel_android_require(TAVREL_FREETYPE_DIR include/ft2build.h)
elseif(NOT EXISTS "${TAVREL_SDL_TTF_DIR}/external/freetype/CMakeLists.txt")
  message(FATAL_ERROR "SDL2_ttf needs FreeType: set TAVREL_FREETYPE_DIR to a FreeType source folder, or use an "
                      "SDL2_ttf source folder with external/freetype; see android/README.md")
endif()

enable_language(C)
# The game's static libraries go into a shared library.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# SDL2 and FreeType ask for CMake versions older than CMake 4 accepts without this.
set(CMAKE_POLICY_VERSION_MINIMUM 3.5)

# Options of the SDL build files are set as cache entries, so a -D on the command line still wins. SDL2 asks
# for CMake 3.0, under whose policies option() ignores plain variables.
macro(tavrel_android_default name value)
  if("${value}" MATCHES "^(ON|OFF)$")
    set(${name} ${value} CACHE BOOL "Set by cmake/Android.cmake")
  else()
    set(${name} ${value} CACHE STRING "Set by cmake/Android.cmake")
  endif()
endmacro()

# SDL2: the shared library alone. No SDL2main: SDL's Java side calls SDL_main in libmain.so itself.
tavrel_android_default(SDL_SHARED ON)
tavrel_android_default(SDL_STATIC OFF)
tavrel_android_default(SDL_TEST OFF)
tavrel_android_default(SDL2_DISABLE_SDL2MAIN ON)
tavrel_android_default(SDL2_DISABLE_INSTALL ON)
tavrel_android_default(SDL2_DISABLE_UNINSTALL ON)

# SDL2_image: PNG and JPEG through its bundled stb_image, SVG through its bundled nanosvg; no outside library.
tavrel_android_default(SDL2IMAGE_VENDORED OFF)
tavrel_android_default(SDL2IMAGE_BACKEND_STB ON)
tavrel_android_default(SDL2IMAGE_DEPS_SHARED OFF)
tavrel_android_default(SDL2IMAGE_SAMPLES OFF)
tavrel_android_default(SDL2IMAGE_TESTS OFF)
tavrel_android_default(SDL2IMAGE_INSTALL OFF)
foreach(format AVIF JXL TIF WEBP)
  tavrel_android_default(SDL2IMAGE_${format} OFF)
endforeach()

# SDL2_ttf: FreeType only, no HarfBuzz (the game's text is Latin script).
tavrel_android_default(SDL2TTF_SAMPLES OFF)
tavrel_android_default(SDL2TTF_INSTALL OFF)
tavrel_android_default(SDL2TTF_HARFBUZZ OFF)
if(TAVREL_FREETYPE_DIR)
  tavrel_android_default(SDL2TTF_VENDORED OFF)
else()
  tavrel_android_default(SDL2TTF_VENDORED ON)
endif()

# SDL2_mixer: Ogg Vorbis through its bundled stb_vorbis, and WAVE; the game ships no other sound format.
tavrel_android_default(SDL2MIXER_VENDORED OFF)
tavrel_android_default(SDL2MIXER_DEPS_SHARED OFF)
tavrel_android_default(SDL2MIXER_SAMPLES OFF)
tavrel_android_default(SDL2MIXER_INSTALL OFF)
tavrel_android_default(SDL2MIXER_VORBIS STB)
tavrel_android_default(SDL2MIXER_WAVE ON)
foreach(format CMD FLAC MOD MP3 MIDI OPUS WAVPACK GME)
  tavrel_android_default(SDL2MIXER_${format} OFF)
endforeach()

# FreeType for SDL2_ttf, static and without its optional compression and shaping libraries.
tavrel_android_default(FT_DISABLE_ZLIB ON)
tavrel_android_default(FT_DISABLE_BZIP2 ON)
tavrel_android_default(FT_DISABLE_PNG ON)
tavrel_android_default(FT_DISABLE_HARFBUZZ ON)
tavrel_android_default(FT_DISABLE_BROTLI ON)
tavrel_android_default(SKIP_INSTALL_ALL ON)

# Writes a config file into CMake's package redirect folder, so find_package(<name>) finds it first.
function(tavrel_android_redirect name body)
  string(TOLOWER "${name}" lower)
  file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config.cmake"
       "# Written by cmake/Android.cmake: ${name} is built from source for Android.\n${body}\n")
endfunction()

# The SDL folders build in a function, so BUILD_SHARED_LIBS stays local: SDL and its satellites are the
# shared libraries the activity loads; FreeType goes static into SDL2_ttf.
function(tavrel_android_add_sdl)
  set(build ${CMAKE_BINARY_DIR}/third_party)
  set(BUILD_SHARED_LIBS ON)
  add_subdirectory(${TAVREL_SDL_DIR} ${build}/SDL2 EXCLUDE_FROM_ALL)
  add_subdirectory(${TAVREL_SDL_IMAGE_DIR} ${build}/SDL2_image EXCLUDE_FROM_ALL)
  if(TAVREL_FREETYPE_DIR)
    set(BUILD_SHARED_LIBS OFF)
    add_subdirectory(${TAVREL_FREETYPE_DIR} ${build}/freetype EXCLUDE_FROM_ALL)
    set(BUILD_SHARED_LIBS ON)
    if(NOT TARGET Freetype::Freetype)
      add_library(Freetype::Freetype ALIAS freetype)
    endif()
    tavrel_android_redirect(Freetype "set(Freetype_FOUND TRUE)\nset(FREETYPE_FOUND TRUE)")
  endif()
  add_subdirectory(${TAVREL_SDL_TTF_DIR} ${build}/SDL2_ttf EXCLUDE_FROM_ALL)
  add_subdirectory(${TAVREL_SDL_MIXER_DIR} ${build}/SDL2_mixer EXCLUDE_FROM_ALL)
endfunction()
tavrel_android_add_sdl()

# What the game links as PkgConfig::SDL2 on the desktop: all four SDL libraries.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2 SDL2_image SDL2_ttf SDL2_mixer)

# PhysicsFS, static, reading zip archives only (the game's assets archive).
tavrel_android_default(PHYSFS_BUILD_STATIC ON)
tavrel_android_default(PHYSFS_BUILD_SHARED OFF)
tavrel_android_default(PHYSFS_BUILD_TEST OFF)
tavrel_android_default(PHYSFS_BUILD_DOCS OFF)
foreach(format 7Z GRP WAD HOG MVL QPAK SLB ISO9660 VDF)
  tavrel_android_default(PHYSFS_ARCHIVE_${format} OFF)
endforeach()
tavrel_android_default(PHYSFS_ARCHIVE_ZIP ON)
add_subdirectory(${TAVREL_PHYSFS_DIR} ${CMAKE_BINARY_DIR}/third_party/physfs EXCLUDE_FROM_ALL)
add_library(PhysFS::PhysFS INTERFACE IMPORTED)
target_link_libraries(PhysFS::PhysFS INTERFACE physfs-static)
target_include_directories(PhysFS::PhysFS INTERFACE ${TAVREL_PHYSFS_DIR}/src)

# Box2D, static, without its tests and testbed.
tavrel_android_default(BOX2D_BUILD_UNIT_TESTS OFF)
tavrel_android_default(BOX2D_BUILD_TESTBED OFF)
tavrel_android_default(BOX2D_BUILD_DOCS OFF)
add_subdirectory(${TAVREL_BOX2D_DIR} ${CMAKE_BINARY_DIR}/third_party/box2d EXCLUDE_FROM_ALL)
add_library(box2d::box2d ALIAS box2d)

# SQLite from its amalgamation. Third-party code: built with its own warnings, not ours. Temporary tables stay
# in memory, since an Android app has no writable temporary folder.
add_library(tavrel_sqlite3 STATIC ${TAVREL_SQLITE_DIR}/sqlite3.c)
target_include_directories(tavrel_sqlite3 SYSTEM PUBLIC ${TAVREL_SQLITE_DIR})
target_compile_definitions(tavrel_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_TEMP_STORE=3 SQLITE_DQS=0
                                                  SQLITE_OMIT_LOAD_EXTENSION)
target_link_libraries(tavrel_sqlite3 PRIVATE m)
add_library(SQLite::SQLite3 ALIAS tavrel_sqlite3)

# The header-only libraries.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TAVREL_HEADERS_DIR})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TAVREL_HEADERS_DIR})
set(TWEENY_INCLUDE_DIR ${TAVREL_HEADERS_DIR} CACHE PATH "tweeny headers (set by cmake/Android.cmake)" FORCE)

# The version nlohmann_json answers with, from the header that defines it (json.hpp in the single-header
# layout, detail/abi_macros.hpp in the multi-header one).
set(json_version)
foreach(header json.hpp detail/abi_macros.hpp)
  if(NOT json_version AND EXISTS ${TAVREL_HEADERS_DIR}/nlohmann/${header})
    file(STRINGS ${TAVREL_HEADERS_DIR}/nlohmann/${header} json_version
         REGEX "^#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+")
  endif()
endforeach()
string(REGEX REPLACE "[^0-9;]*([0-9]+)[^;]*" "\\1" json_version "${json_version}")
string(REPLACE ";" "." json_version "${json_version}")
if(NOT json_version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "No nlohmann_json version found under ${TAVREL_HEADERS_DIR}/nlohmann")
endif()
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake
                                 VERSION ${json_version} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)

# The top file's dependency calls, answered with the targets above. There is no pkg-config database for
# the NDK (a desktop pkg-config would hand out the desktop's SDL), so pkg_check_modules only checks that
# the prefix asked for stands for a target made here.
tavrel_android_redirect(nlohmann_json "set(nlohmann_json_FOUND TRUE)")
tavrel_android_redirect(SQLite3 "set(SQLite3_FOUND TRUE)")
tavrel_android_redirect(CLI11 "set(CLI11_FOUND TRUE)")
tavrel_android_redirect(box2d "set(box2d_FOUND TRUE)")
tavrel_android_redirect(PkgConfig [=[
set(PkgConfig_FOUND TRUE)
set(PKG_CONFIG_FOUND TRUE)
macro(pkg_check_modules prefix)
  if(NOT TARGET PkgConfig::${prefix})
    message(FATAL_ERROR "pkg_check_modules(${prefix} ...): on Android only PkgConfig::SDL2 is provided (cmake/Android.cmake)")
  endif()
  set(${prefix}_FOUND TRUE)
endmacro()]=])

# The game as libmain.so. SDL's Java side looks up SDL_main in it: SDL_main.h, included first, renames the
# game's main() to an exported SDL_main (not needed once src/app/main.cpp includes <SDL_main.h> itself).
function(tavrel_android_main)
  if(TARGET main)
    return()
  endif()
  if(NOT TARGET ${TAVREL_APP_TARGET})
    message(FATAL_ERROR "The game's top library \"${TAVREL_APP_TARGET}\" does not exist: set TAVREL_APP_TARGET")
  endif()
  add_library(main SHARED ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(main PRIVATE ${TAVREL_APP_TARGET} PkgConfig::SDL2)
  target_compile_options(main PRIVATE "SHELL:-include SDL_main.h")
  if(NOT ANDROID)
    # On the desktop SDL_main.h renames main() only when told the platform needs it.
    target_compile_definitions(main PRIVATE SDL_MAIN_NEEDED)
  endif()
  get_property(layered GLOBAL PROPERTY TAVREL_SEES_${TAVREL_APP_TARGET} SET)
  if(layered)
    tavrel_sees(main ${TAVREL_APP_TARGET})
  else()
    target_include_directories(main PRIVATE ${CMAKE_SOURCE_DIR}/src)
  endif()
  if(COMMAND tavrel_warnings)
    tavrel_warnings(main)
  endif()
endfunction()
cmake_language(DEFER CALL tavrel_android_main)
