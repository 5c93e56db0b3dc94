# Cross build for 64-bit ARM (the phones' processor) with Debian's cross compiler; the tests run
# under user-mode emulation on a CPU model that has the crypto extensions.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(SARNTORMO_ARM64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${SARNTORMO_ARM64_SYSROOT})
# Programs are the build machine's; libraries and package files only the target's, so nothing of
# x86-64 is linked. Headers are searched in the target's tree first, then in the host's, where the
# header-only dependencies (Boost, RapidJSON) live.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${SARNTORMO_ARM64_SYSROOT} -cpu max)
