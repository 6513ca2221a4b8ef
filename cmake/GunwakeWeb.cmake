# The browser build's settings (emscripten, WebAssembly + WebGL 2); included by
# GunwakeTargets.cmake when the compiler is emcc. scripts/web.sh sets up the toolchain and
# the dependency prefix.

# Content loading, the command line and the save tool report failures with exceptions;
# emscripten leaves them off unless asked at compile and link time.
target_compile_options(gw_options INTERFACE -fexceptions)
target_link_options(gw_options INTERFACE -fexceptions)
# Timed sequences hand control from one coroutine to the next (symmetric transfer), which
# WebAssembly does without growing the stack only with tail calls.
target_compile_options(gw_options INTERFACE -mtail-call)
target_link_options(gw_options INTERFACE -mtail-call)
# libc++ 13 has coroutines only as the Coroutines TS header, which clang flags as
# deprecated where it is used (platform/runtime/Coroutine.h picks it).
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Wno-deprecated-experimental-coroutine GW_HAS_EXPERIMENTAL_COROUTINE_WARNING)
if(GW_HAS_EXPERIMENTAL_COROUTINE_WARNING)
    target_compile_options(gw_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
