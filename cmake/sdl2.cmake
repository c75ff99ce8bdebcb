# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# SDL2 as the one target SDL2::SDL2 on every system, for a program whose main
# is SDL's (SDL.h names it SDL_main on Windows). Linux: Debian's i386
# libsdl2-dev through pkg-config. Windows: our static cross-build from
# Debian's source package (tools/sdl2-mingw/build, once per build tree; its
# stamp keeps it until the source version or the build changes), with
# SDL2main, which gives the program its WinMain and main and hands it its
# arguments in UTF-8, and the system libraries SDL's sdl2.pc names.
if(TARGET SDL2::SDL2)
  return()
endif()
if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QEL_SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
  add_library(SDL2::SDL2 ALIAS PkgConfig::QEL_SDL2)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/configure-time-build.cmake)
set(QEL_SDL2_MINGW_DIR ${CMAKE_BINARY_DIR}/sdl2)
set(QEL_SDL2_MINGW_BUILD ${PROJECT_SOURCE_DIR}/tools/sdl2-mingw/build)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QEL_SDL2_MINGW_BUILD}
             ${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
qel_configure_time_build(${QEL_SDL2_MINGW_DIR} "SDL2 for mingw"
                         ${QEL_SDL2_MINGW_BUILD} ${QEL_SDL2_MINGW_DIR} ${QEL_DEPENDENCY_JOBS})

set(prefix ${QEL_SDL2_MINGW_DIR}/install)
file(STRINGS ${prefix}/lib/pkgconfig/sdl2.pc libs REGEX "^Libs:")
string(REGEX MATCHALL " -l[a-z0-9_]+" system "${libs}")
list(TRANSFORM system REPLACE "^ -l" "")
list(REMOVE_ITEM system mingw32 SDL2main SDL2)
list(REMOVE_DUPLICATES system)
add_library(SDL2::SDL2-static STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2-static PROPERTIES
  IMPORTED_LOCATION ${prefix}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include/SDL2
  INTERFACE_LINK_LIBRARIES "${system}")
# Its WinMain is asked for by name: the C runtime's reference to it comes
# from a library linked after this one.
add_library(SDL2::SDL2main STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2main PROPERTIES
  IMPORTED_LOCATION ${prefix}/lib/libSDL2main.a
  INTERFACE_LINK_LIBRARIES "shell32;-Wl,--undefined=_WinMain@16")
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "SDL2::SDL2main;SDL2::SDL2-static")
