# Warnings are fixed, not silenced.
add_compile_options(-Wall -Wextra)

# GCC 12's std::string warns of an overlapping copy inside its own
# _M_replace wherever the optimised build inlines the adding of a literal
# and a string ("," + text): a false warning about the standard library's
# code, which the library itself switches off from GCC 13 on. Every file of
# the build without the precompiled header (Release) reads <string> first
# through StdStringNoRestrict.h, with that one warning off for the library's
# own lines, so that an overlapping copy in our code is still reported.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(ZLX_STD_STRING_HEADER ${PROJECT_SOURCE_DIR}/cmake/StdStringNoRestrict.h)
    if(NOT ZLX_PCH)
        add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include>" "$<$<COMPILE_LANGUAGE:CXX>:${ZLX_STD_STRING_HEADER}>")
    endif()
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# LLVM's linker, where installed, links the sanitized test programs (each
# holding the whole program) in about half the time of the GNU linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZLX_HAVE_LLD)
if(ZLX_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

if(ZLX_SANITIZE)
    # A memory fault or undefined behaviour ends the test run at once.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Each sanitized test program holds the whole program: linked at a fixed
    # address it needs no table of load-time relocations, and its line tables
    # are kept compressed. Together they take a third off every program, which
    # keeps the whole test build well inside a build machine's disk.
    add_link_options(-no-pie -Wl,--compress-debug-sections=zlib)
endif()

if(ZLX_FUZZ)
    # Coverage for libFuzzer in every library (and in the precompiled header,
    # which clang only reuses with the same options); the fuzz targets link
    # its driver.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# ZLX_PCH: the standard library headers (and GoogleTest's, for the tests)
# are parsed once into a precompiled header that every library and test
# program reuses; they make up most of what each source file's compiler run
# reads. ccache keeps caching such runs when told to accept them.
if(ZLX_PCH)
    if(CCACHE_PROGRAM)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            ${CCACHE_PROGRAM})
    endif()
    # The GTK and GLib flags bring -pthread (and with it _REENTRANT) to many
    # targets; a precompiled header is only used where those macros match.
    add_compile_options(-pthread)
    set(ZLX_PCH_HEADERS
        <algorithm> <array> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
        <filesystem> <functional> <iomanip> <map> <memory> <mutex> <optional> <set>
        <sstream> <string> <string_view> <unordered_map> <utility> <vector>)
    add_library(zlx_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/Pch.cpp)
    target_precompile_headers(zlx_pch PRIVATE ${ZLX_PCH_HEADERS})
endif()

# zlx_use_pch(<target> <pch target>): the target reuses the precompiled header.
function(zlx_use_pch target pch)
    if(ZLX_PCH)
        target_precompile_headers(${target} REUSE_FROM ${pch})
    endif()
endfunction()

# zlx_add_library(<name> SOURCES ... [LINKS ...])
# One static library per subsystem directory. LINKS names the lower layers
# the library uses; the program's libraries reach each other through the
# program's link group (zlx_program, declared in the top CMakeLists.txt),
# which executables and the program's tests link.
function(zlx_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    zlx_use_pch(${name} zlx_pch)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARG_LINKS)
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    endif()
endfunction()
