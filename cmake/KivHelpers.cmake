# Declarative helpers so that each target stays a few lines.
#
# Sources are gathered per folder: a layer names the folders it is made of,
# and adding a file to one of them needs no edit here.

set(KIV_STRICT_DEFINES
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER)

function(kiv_target_defaults target)
    target_compile_definitions(${target} PRIVATE ${KIV_STRICT_DEFINES})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

function(kiv_collect_sources out)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
             "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h"
             "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc")
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# kiv_add_library(NAME DIRS dir... [SOURCES file...] DEPENDS target... [PCH header...])
function(kiv_add_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;DEPENDS;PCH" ${ARGN})
    kiv_collect_sources(collected ${ARG_DIRS})
    if(NOT collected AND NOT ARG_SOURCES)
        # A layer that has no code yet still links, so that its dependents
        # and the build order stay as the design says.
        file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
        set(collected ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    endif()
    add_library(${name} STATIC ${collected} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    kiv_target_defaults(${name})
    if(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()

# kiv_add_test(NAME DIRS dir... DEPENDS target... [ENVIRONMENT var=value...])
function(kiv_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "DIRS;SOURCES;DEPENDS;ENVIRONMENT" ${ARGN})
    kiv_collect_sources(collected ${ARG_DIRS})
    list(FILTER collected INCLUDE REGEX "\\.(cpp|h|qrc)$")
    if(NOT collected AND NOT ARG_SOURCES)
        return()
    endif()
    add_executable(${name} ${collected} ${ARG_SOURCES})
    if(ARG_GUI)
        set(test_main kiv_test_main_gui)
    else()
        set(test_main kiv_test_main)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock ${test_main})
    kiv_target_defaults(${name})
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QtCore/QString> <QtCore/QVariant>)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
        TIMEOUT 600)
endfunction()

# kiv_add_bench(NAME SOURCES file... DEPENDS target...)
function(kiv_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
    kiv_target_defaults(${name})
endfunction()
