# Windows: FFmpeg's static libraries, cross-built from Debian's source package
# into the build tree when this is configured (a stamp keeps them until the
# source version or the build's options change).
set(QEL_FFMPEG_MINGW_DIR ${CMAKE_BINARY_DIR}/ffmpeg)
set(QEL_FFMPEG_MINGW_BUILD ${PROJECT_SOURCE_DIR}/tools/ffmpeg-mingw/build)
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 8)
  set(cores 8)
endif()
set(QEL_FFMPEG_JOBS ${cores} CACHE STRING "Parallel jobs for the FFmpeg cross-build")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QEL_FFMPEG_MINGW_BUILD})
message(STATUS "FFmpeg for mingw: ${QEL_FFMPEG_MINGW_DIR} (log: ${QEL_FFMPEG_MINGW_DIR}.log)")
execute_process(COMMAND ${QEL_FFMPEG_MINGW_BUILD} ${QEL_FFMPEG_MINGW_DIR} ${CMAKE_C_COMPILER} ${QEL_FFMPEG_JOBS}
                OUTPUT_FILE ${QEL_FFMPEG_MINGW_DIR}.log ERROR_FILE ${QEL_FFMPEG_MINGW_DIR}.log
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(READ ${QEL_FFMPEG_MINGW_DIR}.log log)
  string(LENGTH "${log}" length)
  if(length GREATER 4000)
    math(EXPR start "${length} - 4000")
    string(SUBSTRING "${log}" ${start} -1 log)
  endif()
  message(FATAL_ERROR "The FFmpeg cross-build failed (${QEL_FFMPEG_MINGW_DIR}.log):\n${log}")
endif()

# One imported static library per .pc file; its Requires name our other
# targets, its -l flags the system libraries it needs (the toolchain links
# statically, so -lz and -latomic resolve to archives).
set(prefix ${QEL_FFMPEG_MINGW_DIR}/install)
foreach(library avutil swresample swscale avcodec avformat)
  file(STRINGS ${prefix}/lib/pkgconfig/lib${library}.pc requires REGEX "^Requires:")
  file(STRINGS ${prefix}/lib/pkgconfig/lib${library}.pc libs REGEX "^Libs:")
  string(REGEX MATCHALL "lib[a-z]+ " required "${requires} ")
  list(TRANSFORM required REPLACE "^lib([a-z]+) $" "FFmpeg::\\1")
  string(REGEX MATCHALL " -l[a-z0-9_]+" system "${libs}")
  list(TRANSFORM system REPLACE "^ -l" "")
  list(REMOVE_ITEM system ${library})

  add_library(FFmpeg::${library} STATIC IMPORTED GLOBAL)
  set_target_properties(FFmpeg::${library} PROPERTIES
    IMPORTED_LOCATION ${prefix}/lib/lib${library}.a
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
    INTERFACE_LINK_LIBRARIES "${required};${system}")
endforeach()
