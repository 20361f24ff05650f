# Cross build of the native tree for 32-bit Linux, run under qemu's user-mode
# emulator: the core's tests as 32-bit code (4-byte pointers, size_t and long,
# x87 floating point), which the shipped 32-bit Windows program is too but
# cannot be run as here. Linked statically, so the emulator needs no i386
# loader or libraries on the machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(KELB_QEMU_I386 qemu-i386-static qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KELB_QEMU_I386})
# Files of any size, as the 64-bit builds and Windows see them: the read
# limit is checked against the real size of a file of gigabytes, not refused
# by open() as too large for a 32-bit offset.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
