# ZLX_UNITY: the test build compiles the sources of each of the program's
# libraries in groups of up to twelve per translation unit, so that the
# standard library and our own headers are parsed, instantiated and
# instrumented once per group instead of once per file. Which files may
# share a unit is planned by cmake/unity_groups.py from the file-local names
# each one defines; the plan is redone whenever a source changes. The test
# programs are grouped the same way: there most of a unit's time went into
# loading the precompiled header and instrumenting GoogleTest's own code
# once per file. Grouping registers a program's cases in the order of the
# groups, which changes the cases each CTest shard runs, not what a case
# does: every case sets up and restores what it uses.

function(zlx_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        zlx_collect_targets(${sub} sub_targets)
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zlx_unity_build)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    zlx_collect_targets(${PROJECT_SOURCE_DIR} targets)
    set(manifest "")
    set(all_sources "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(source_dir ${target} SOURCE_DIR)
        cmake_path(RELATIVE_PATH source_dir BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE where)
        if(target MATCHES "^zlx_pch" OR where MATCHES "^(fuzz|bench)(/|$)")
            continue()
        endif()
        if(NOT type STREQUAL "STATIC_LIBRARY"
           AND NOT (type STREQUAL "EXECUTABLE" AND where MATCHES "^tests(/|$)"))
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.cpp$" OR source MATCHES "\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            string(APPEND manifest "${target}\t${source}\n")
            list(APPEND all_sources ${source})
        endforeach()
    endforeach()
    set(manifest_file ${PROJECT_BINARY_DIR}/unity-sources.txt)
    file(WRITE ${manifest_file} "${manifest}")
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py ${PROJECT_SOURCE_DIR}
        INPUT_FILE ${manifest_file}
        OUTPUT_VARIABLE plan
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Planning the grouped compilation failed (${result})")
    endif()
    string(REPLACE "\n" ";" plan "${plan}")
    foreach(line IN LISTS plan)
        if(line STREQUAL "")
            continue()
        endif()
        string(REPLACE "\t" ";" fields "${line}")
        list(GET fields 0 target)
        list(GET fields 1 group)
        list(GET fields 2 source)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                    PROPERTIES UNITY_GROUP ${group})
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endforeach()
    list(REMOVE_DUPLICATES all_sources)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
                 CMAKE_CONFIGURE_DEPENDS ${all_sources} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py)
endfunction()
