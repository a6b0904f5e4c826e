# Cross-build for 32-bit Windows with MinGW-w64. Fails at once when the cross compiler or the
# resource compiler is missing, instead of falling back to the host's tools.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TC_MINGW_PREFIX i686-w64-mingw32)
# The win32 thread model needs no winpthread DLL; the program has one thread.
find_program(TC_MINGW_CXX NAMES ${TC_MINGW_PREFIX}-g++-win32 ${TC_MINGW_PREFIX}-g++)
find_program(TC_MINGW_CC NAMES ${TC_MINGW_PREFIX}-gcc-win32 ${TC_MINGW_PREFIX}-gcc)
find_program(TC_MINGW_RC NAMES ${TC_MINGW_PREFIX}-windres)
find_program(TC_MINGW_DLLTOOL NAMES ${TC_MINGW_PREFIX}-dlltool)
foreach(tool TC_MINGW_CXX TC_MINGW_CC TC_MINGW_RC TC_MINGW_DLLTOOL)
  if(NOT ${tool})
    message(FATAL_ERROR
      "${tool}: the ${TC_MINGW_PREFIX} cross tools are missing "
      "(install Debian's g++-mingw-w64-i686 and binutils-mingw-w64-i686)")
  endif()
endforeach()

set(CMAKE_C_COMPILER ${TC_MINGW_CC})
set(CMAKE_CXX_COMPILER ${TC_MINGW_CXX})
set(CMAKE_RC_COMPILER ${TC_MINGW_RC})
set(CMAKE_DLLTOOL ${TC_MINGW_DLLTOOL})

set(CMAKE_FIND_ROOT_PATH /usr/${TC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The program must need no runtime DLLs beyond the system's and the control library.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
