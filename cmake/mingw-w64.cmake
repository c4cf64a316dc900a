# The programs for 64-bit Windows, cross-built with Debian's MinGW-w64
# (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# Static executables that need no DLL beyond Windows' own, hardened as
# Windows builds its own: ASLR with high-entropy addresses and DEP, and the
# stack protector and _FORTIFY_SOURCE (which CMakeLists.txt turns on) with
# their library, libssp, linked in: the GCC driver adds it where the link
# names -fstack-protector-strong.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC on 64-bit Windows keeps the stack aligned to 16 bytes only, and cannot
# realign it for a 32- or 64-byte vector: a spill of one with an aligned move
# (vmovdqa, vmovaps) faults wherever the slot is not so aligned. GCC 12
# spills today's code with unaligned moves; the assembler makes sure of it
# for any compiler and any change, writing every aligned vector move as the
# unaligned one, which takes any address and is as fast on an aligned one.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-static -fstack-protector-strong -Wl,--dynamicbase,--high-entropy-va,--nxcompat")
