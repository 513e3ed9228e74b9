# Cross build for 32-bit x86 Linux with Debian's i686-linux-gnu toolchain.
# Its GCC evaluates float and double expressions on the x87 stack, with excess
# precision that is only rounded away when a value is spilled to memory: the
# build shows that the core's digits do not depend on how the host evaluates
# floating-point expressions. Test programs run under user-mode QEMU with the
# target's libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VENTOREL_QEMU_I386 qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VENTOREL_QEMU_I386};-L;/usr/i686-linux-gnu)
