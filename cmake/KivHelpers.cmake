# Declarative helpers: each target is one call that names its files, one a
# line. Sources are never globbed, so AUTOMOC sees every header the moment it
# is listed, and a file that is not listed is not built.
#
#   kiv_add_library(NAME [GUI] [AREA] SOURCES file... [DEPENDS target...] [PCH header...])
#       AREA: a window area (Form/<Area>/), which may link no other area.
#   kiv_add_sources(TARGET file...)        files of a sub-folder's own list
#   kiv_add_executable(NAME [GUI] SOURCES file... DEPENDS target...)
#   kiv_add_test(NAME [GUI] SOURCES file... DEPENDS target... [PCH header...]
#                [INCLUDES dir...] [ENVIRONMENT var=value...] [SHARDS n] [BATCH n])
#       BATCH n: n files per unity batch instead of KIV_UNITY_BATCH_SIZE, for
#       tests whose files are heavy enough that a full batch holds up the build.
#       SHARDS n: n ctest entries NAME_0 .. NAME_<n-1> over the one binary, each
#       running its share of the cases (GoogleTest sharding), so that a long
#       binary runs side by side under ctest -j.
#   kiv_add_bench(NAME [GUI] SOURCES file... DEPENDS target...)
#
# Libraries and tests build in unity batches. A file that cannot share a
# batch is marked where it is listed, with the reason beside it:
#   set_source_files_properties(X.cpp TARGET_DIRECTORY NAME
#       PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

set(KIV_STRICT_DEFINES
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER)

# Small enough that a compiler error still points at a handful of files and a
# one-file change recompiles little, large enough that the Qt and project
# headers are parsed once per batch instead of once per file.
set(KIV_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch (0: one batch per target)")
option(KIV_UNITY_BUILD "Build libraries and tests in unity batches" ON)
option(KIV_WERROR "Treat warnings in the project's own code as errors" ON)

function(kiv_target_defaults target)
    target_compile_definitions(${target} PRIVATE ${KIV_STRICT_DEFINES})
    # By default a target's moc step waits until every library it links is
    # archived, which runs the layers one after another. Moc reads only the
    # target's own headers, and the compiler still waits for the generated
    # files of the layers below, so the layers build side by side.
    set_target_properties(${target} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(KIV_WERROR)
        # Third-party headers come in as system headers and stay out of this.
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(KIV_UNITY_BUILD)
        # A batch includes its files, so GCC takes every file-local fixture
        # of a test for one defined in a header and warns about its linkage.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${KIV_UNITY_BATCH_SIZE})
    endif()
endfunction()

# The tests' own code is optimised less than the product: at -O2 a test batch spent
# most of its time generating optimised code for fixtures and assertions that run a
# handful of times. The libraries under test and the benchmarks keep the build type's
# level. The test programs' shared precompiled headers take the same level, which
# they must to be used.
set(KIV_TEST_OPTIMIZATION -Og CACHE STRING
    "Optimisation flag of the tests' own code in optimised builds (empty: the build type's)")
function(kiv_test_optimization target)
    if(KIV_TEST_OPTIMIZATION)
        target_compile_options(${target} PRIVATE
            $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${KIV_TEST_OPTIMIZATION}>)
    endif()
endfunction()

# Every target of the layering check, with what it is.
function(kiv_register_target name kind gui)
    set_property(GLOBAL APPEND PROPERTY KIV_CHECKED_TARGETS ${name})
    set_property(GLOBAL PROPERTY KIV_AREA_${name} FALSE)
    set_property(GLOBAL PROPERTY KIV_KIND_${name} ${kind})
    set_property(GLOBAL PROPERTY KIV_GUI_${name} ${gui})
endfunction()

# GUI marks the targets that may link Qt Widgets; every other one runs headless.
function(kiv_add_library name)
    cmake_parse_arguments(ARG "GUI;AREA" "" "SOURCES;DEPENDS;PCH" ${ARGN})
    if(NOT ARG_SOURCES)
        # A layer with no code yet still links, so that its dependents and the
        # build order stay as the design says; its area lists may add files.
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${empty} "// No code in this layer yet.\n")
        set_source_files_properties(${empty} PROPERTIES SKIP_AUTOGEN ON)
        set(ARG_SOURCES ${empty})
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    kiv_target_defaults(${name})
    if(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
    kiv_register_target(${name} library "${ARG_GUI}")
    set_property(GLOBAL PROPERTY KIV_AREA_${name} ${ARG_AREA})
endfunction()

# The files of a sub-folder, listed in that folder's CMakeLists.txt and
# relative to it.
function(kiv_add_sources target)
    target_sources(${target} PRIVATE ${ARGN})
endfunction()

function(kiv_add_executable name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    kiv_target_defaults(${name})
    kiv_register_target(${name} executable "${ARG_GUI}")
endfunction()

function(kiv_add_test name)
    cmake_parse_arguments(ARG "GUI" "SHARDS;BATCH" "SOURCES;DEPENDS;PCH;INCLUDES;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GUI)
        set(test_main kiv_test_main_gui)
    else()
        set(test_main kiv_test_main)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock ${test_main})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
    kiv_target_defaults(${name})
    kiv_test_optimization(${name})
    if(ARG_BATCH AND KIV_UNITY_BATCH_SIZE GREATER 0)
        set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
    endif()
    # A test whose extra headers are among the shared ones reuses the shared precompiled
    # header: some twenty test programs each built their own copy of the same headers,
    # 150 MB and half a minute of a core apiece.
    set(own_pch FALSE)
    set(carrier kiv_test_pch)
    foreach(header IN LISTS ARG_PCH)
        if(header IN_LIST KIV_TEST_PCH_GUI AND NOT header IN_LIST KIV_TEST_PCH)
            set(carrier kiv_test_pch_gui)
        elseif(NOT header IN_LIST KIV_TEST_PCH_GUI)
            set(own_pch TRUE)
        endif()
    endforeach()
    if(own_pch OR NOT TARGET ${carrier})
        target_precompile_headers(${name} PRIVATE
            <gtest/gtest.h> <QtCore/QString> <QtCore/QVariant> ${ARG_PCH})
    else()
        target_precompile_headers(${name} REUSE_FROM ${carrier})
    endif()
    if(ARG_SHARDS)
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(i RANGE ${last})
            add_test(NAME ${name}_${i} COMMAND ${name} --gtest_brief=1)
            set_tests_properties(${name}_${i} PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i};${ARG_ENVIRONMENT}"
                TIMEOUT 600)
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
            TIMEOUT 600)
    endif()
    kiv_register_target(${name} test "${ARG_GUI}")
endfunction()

function(kiv_add_bench name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
    kiv_target_defaults(${name})
    kiv_register_target(${name} bench "${ARG_GUI}")
endfunction()

# The layers from the bottom up; a layer may use the layers before it, and
# those given in one argument may use each other. Call once, before the
# layers are added.
function(kiv_layer_order)
    set(tier 0)
    foreach(group IN LISTS ARGN)
        math(EXPR tier "${tier} + 1")
        string(STRIP "${group}" group)
        string(REGEX REPLACE "[ \t\n]+" ";" names "${group}")
        foreach(name IN LISTS names)
            set_property(GLOBAL PROPERTY KIV_TIER_${name} ${tier})
        endforeach()
    endforeach()
endfunction()

# The link closure of a target: every target it reaches, imported ones too.
function(kiv_link_closure target out)
    set(seen)
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo current)
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(imported ${current} IMPORTED)
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links iface)
            if(link MATCHES "^\\$<LINK_ONLY:(.+)>$")
                set(link ${CMAKE_MATCH_1})
            endif()
            if(link AND NOT link MATCHES "^\\$<" AND NOT link MATCHES "-NOTFOUND$")
                list(APPEND todo ${link})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM seen ${target})
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes what the layering test needs (cmake/CheckLayers.cmake) and adds the
# test. Call once, after every target is defined.
function(kiv_add_layering_check)
    set(data "${CMAKE_BINARY_DIR}/kiv_layers.cmake")
    set(text "")
    get_property(targets GLOBAL PROPERTY KIV_CHECKED_TARGETS)
    foreach(t IN LISTS targets)
        get_property(kind GLOBAL PROPERTY KIV_KIND_${t})
        get_property(gui GLOBAL PROPERTY KIV_GUI_${t})
        get_property(tier GLOBAL PROPERTY KIV_TIER_${t})
        get_target_property(dir ${t} SOURCE_DIR)
        get_target_property(sources ${t} SOURCES)
        set(files)
        foreach(s IN LISTS sources)
            if(s MATCHES "\\.(cpp|h)$" AND NOT s MATCHES "^${CMAKE_BINARY_DIR}/")
                if(NOT IS_ABSOLUTE "${s}")
                    set(s "${dir}/${s}")
                endif()
                list(APPEND files "${s}")
            endif()
        endforeach()
        kiv_link_closure(${t} closure)
        get_property(area GLOBAL PROPERTY KIV_AREA_${t})
        # The target's own include folders in the source tree, where a quoted include
        # with a folder ("CashPro/CashProFrm.h") is looked for.
        get_target_property(include_dirs ${t} INCLUDE_DIRECTORIES)
        set(includes)
        foreach(d IN LISTS include_dirs)
            if(d MATCHES "^${PROJECT_SOURCE_DIR}/" AND NOT d MATCHES "^\\$<")
                list(APPEND includes "${d}")
            endif()
        endforeach()
        string(APPEND text
            "set(L_${t}_AREA \"${area}\")\n"
            "set(L_${t}_INCLUDES \"${includes}\")\n"
            "set(L_${t}_KIND \"${kind}\")\n"
            "set(L_${t}_GUI \"${gui}\")\n"
            "set(L_${t}_TIER \"${tier}\")\n"
            "set(L_${t}_DIR \"${dir}\")\n"
            "set(L_${t}_FILES \"${files}\")\n"
            "set(L_${t}_LINKS \"${closure}\")\n")
    endforeach()
    # The Qt Widgets and Print Support headers sit beside Qt Core's, found
    # without Qt Widgets being looked for (the headless build).
    get_target_property(core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    set(widget_dirs)
    foreach(d IN LISTS core_dirs)
        if(d MATCHES "^(.*)/QtCore$")
            list(APPEND widget_dirs "${CMAKE_MATCH_1}/QtWidgets" "${CMAKE_MATCH_1}/QtPrintSupport")
        endif()
    endforeach()
    string(APPEND text
        "set(WINDOW_PROXY_ALLOW_LIST \"${PROJECT_SOURCE_DIR}/cmake/window-proxy-allow-list.txt\")\n"
        "set(NAME_CALL_ALLOW_LIST \"${PROJECT_SOURCE_DIR}/cmake/name-call-allow-list.txt\")\n"
        "set(SOURCE_ROOT \"${PROJECT_SOURCE_DIR}\")\n"
        "set(TARGETS \"${targets}\")\n"
        "set(WIDGET_INCLUDE_DIRS \"${widget_dirs}\")\n")
    file(WRITE ${data} "${text}")
    add_test(NAME layering
             COMMAND ${CMAKE_COMMAND} -DDATA=${data}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    # The check itself, on a small tree that breaks each rule once.
    add_test(NAME layering_refuses
             COMMAND ${CMAKE_COMMAND} -DCHECK=${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
                     -DFIXTURE=${PROJECT_SOURCE_DIR}/tests/cmake/layering
                     -P ${PROJECT_SOURCE_DIR}/tests/cmake/layering/RunFixture.cmake)
endfunction()
