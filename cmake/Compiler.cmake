# Warnings are fixed, not silenced.
add_compile_options(-Wall -Wextra)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

if(ZLX_SANITIZE)
    # A memory fault or undefined behaviour ends the test run at once.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZLX_FUZZ)
    # Coverage for libFuzzer in every library; the fuzz targets link its driver.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# zlx_add_library(<name> SOURCES ... [LINKS ...])
# One static library per subsystem directory. LINKS names the lower layers
# the library uses; the program's libraries reach each other through the
# program's link group (zlx_program, declared in the top CMakeLists.txt),
# which executables and the program's tests link.
function(zlx_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARG_LINKS)
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    endif()
endfunction()
