# A folder is a target: these functions take every source file of the calling folder.

macro(vorrel_folder_sources)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
endmacro()

function(vorrel_folders)
    foreach(folder ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# vorrel_library(<name> [PUBLIC <library>...] [PRIVATE <library>...])
function(vorrel_library name)
    vorrel_folder_sources()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} ${ARGN})
endfunction()

# A library of the application: it gets Qt, moc and the shared precompiled header.
function(vorrel_qt_library name)
    vorrel_library(${name} PUBLIC vorrel_support ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_precompile_headers(${name} REUSE_FROM vorrel_support)
endfunction()

# vorrel_tests(<name> [QT] [THREADED] LINK <library>...)
# Every test case runs in a process of its own, under the CTest label <name>. With QT it has a QApplication on the
# offscreen platform. THREADED tests also run under ThreadSanitizer.
function(vorrel_tests name)
    cmake_parse_arguments(arg "QT;THREADED" "" "LINK" ${ARGN})
    if(VORREL_SANITIZERS STREQUAL "thread" AND NOT arg_THREADED)
        return()
    endif()
    set(main vorrel_test_main)
    if(arg_QT)
        set(main vorrel_qt_test_main)
    endif()
    vorrel_folder_sources()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${main} ${arg_LINK})
    target_precompile_headers(${name} REUSE_FROM ${main})
    add_dependencies(tests ${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES TIMEOUT 180 LABELS ${name})
endfunction()

# vorrel_benchmarks(<name> <library>...): built by the `benchmarks` target into <build>/bench/bin.
function(vorrel_benchmarks name)
    vorrel_folder_sources()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE vorrel_bench_support ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/bin)
    add_dependencies(benchmarks ${name})
endfunction()

# What nearly every file of the application or of its tests would parse again. The lint preset builds without them.
set(VORREL_STANDARD_HEADERS <algorithm> <chrono> <filesystem> <functional> <future> <map> <set> <variant>)
set(VORREL_QT_HEADERS ${VORREL_STANDARD_HEADERS} <QApplication> <QBoxLayout> <QKeyEvent> <QLabel> <QLoggingCategory>
    <QPainter> <QPointer> <QPushButton> <QTimer> <QWidget>)
