# Shared compile settings and a helper that makes one library per folder.

add_library(gw_options INTERFACE)
target_include_directories(gw_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(gw_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC's local-only shadow check; clang has no such level and would reject every file.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(gw_options INTERFACE -Wshadow=local)
endif()
# The same seed must play the same battle on every build: no contraction of a multiply and
# an add into one fused instruction, which rounds once instead of twice and is used by
# some compilers and targets but not others.
target_compile_options(gw_options INTERFACE -ffp-contract=off)
if(EMSCRIPTEN)
    include(GunwakeWeb)
endif()
if(GUNWAKE_WERROR)
    target_compile_options(gw_options INTERFACE -Werror)
endif()
if(GUNWAKE_SANITIZE)
    target_compile_options(gw_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(gw_options INTERFACE -fsanitize=address,undefined)
endif()
# libFuzzer's coverage on every library; only the fuzz targets link its main.
# Clang 14 cannot emit coverage tables for a coroutine checked by -fsanitize=function
# ("cannot represent a difference across sections"), so that one check is left out.
if(GUNWAKE_FUZZ)
    target_compile_options(gw_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# gw_folder_library(NAME DIR [DEPS ...]): a static library of every .cpp in DIR (not
# recursive). Folders without sources become interface libraries so that layers can be
# declared before they hold code.
function(gw_folder_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC gw_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE gw_options ${ARG_DEPS})
    endif()
    add_dependencies(${name} check_layers)
endfunction()
