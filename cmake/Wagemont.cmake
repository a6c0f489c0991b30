# Target helpers: one static library per deliverable, its sources found by
# glob so that a new file needs no edit here, and one test executable each.

# ---- Build budget ------------------------------------------------------------
# Compile time is a budget (scripts/buildcost.sh measures it). Every target
# made by these helpers takes the settings below, so a new file or folder
# needs no edit:
# - libraries keep line tables only (-g1, in the optimised configurations),
#   and in a build with tests compile at -O1 without debug information;
#   tests build without optimisation and without debug information;
# - one precompiled header for the libraries and one for the tests (adding
#   GoogleTest), each reused by every target of its flags;
# - unity builds: a target's files compile in batches, which parses the
#   shared headers and emits their template and inline instances once per
#   batch instead of once per file (measured here: a library's files cost
#   about a third as much in batches). Libraries and tests alike.
# Batches of 16 files: the precompiled header is loaded and the shared
# headers' instances are emitted half as often as with 8; with the test
# files that compiled alone now in batches too, a clean build with tests
# measured about 28 % less CPU, and two cores still have batches to share.
# A batch is one translation unit, so the file-local names of a file
# (static functions and variables, anonymous namespaces, file-scope
# using-directives, macros) meet those of the other files of its target,
# and the names their headers declare: keep them distinct. A clash of two
# definitions stops the build; a same-named function of another signature
# would quietly overload, which is why it must not happen. Where a file
# cannot, list it in WM_NO_UNITY (paths from the top folder) to compile it
# alone. Configure with
# -DWAGEMONT_UNITY_BATCH=0 to check every target as one batch.
option(WAGEMONT_UNITY "Unity builds" ON)
option(WAGEMONT_PCH "Precompiled headers" ON)
set(WAGEMONT_UNITY_BATCH 16 CACHE STRING "Files per unity batch (0: the whole target)")
# A build folder configured when eight was the default moves to sixteen
# once, so that its batches (and their clash check) are the ones CI builds.
if(NOT WM_UNITY_BATCH_16 AND WAGEMONT_UNITY_BATCH EQUAL 8)
  set_property(CACHE WAGEMONT_UNITY_BATCH PROPERTY VALUE 16)
endif()
set(WM_UNITY_BATCH_16 ON CACHE INTERNAL "the batch size default is sixteen")
# The end-to-end tests include Xlib, whose macros (Status, None, ...) break
# the files after them: each compiles alone.
file(GLOB WM_E2E_TESTS RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/tests/e2e_*.cpp")
set(WM_NO_UNITY
    ${WM_E2E_TESTS}
    platform/x11/tests/presenter_test.cpp  # Xlib's macros
    # libraries: their dialogs' shared helpers are being folded
    personnel/j080/ClJ080Dlg.cpp
    personnel/j080/ClJ080Wnd.cpp
    personnel/common/J080Layouts.cpp
    personnel/j100/ClJ100Dlg.cpp
    personnel/j100/ClJ100Panes.cpp
    personnel/j100/ClJ100Wnd.cpp
    personnel/j110/ClJ110Dlg.cpp
    personnel/j110/ClJ110Layouts.cpp
    personnel/j110/ClJ110Wnd.cpp)

if(WAGEMONT_TESTS)
  find_program(WM_PYTHON3 python3 HINTS /usr/bin REQUIRED)
  # Every quoted include against what its folder's README says it may
  # include (scripts/layer_check.py), and the check's own planted failures.
  add_test(NAME Layers.Includes COMMAND ${WM_PYTHON3} "${CMAKE_SOURCE_DIR}/scripts/layer_check.py" "${CMAKE_SOURCE_DIR}")
  add_test(NAME Layers.Planted COMMAND ${WM_PYTHON3} "${CMAKE_SOURCE_DIR}/scripts/layer_check.py" --self-test
                                       "${CMAKE_SOURCE_DIR}")
endif()
# The same file-local name in two files of one batch fails this check (a
# second or two, reading the sources the batches name).
if(WAGEMONT_TESTS AND WAGEMONT_UNITY)
  add_test(NAME UnityClash.Batches COMMAND ${WM_PYTHON3} "${CMAKE_SOURCE_DIR}/scripts/unity_clash_check.py"
                                           "${CMAKE_BINARY_DIR}")
  add_test(NAME UnityClash.Planted COMMAND ${WM_PYTHON3} "${CMAKE_SOURCE_DIR}/scripts/unity_clash_check.py"
                                           --self-test "${CMAKE_SOURCE_DIR}/testdata/unity")
endif()

# lld links in well under the default linker's time, and the build links
# some thirty programs; without lld the default linker is used.
option(WAGEMONT_LLD "Link with lld when it is installed" ON)
if(WAGEMONT_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" WM_HAVE_LLD)
  if(WM_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Threads everywhere: the precompiled headers must see the same macros as
# the files that use them, and some libraries' flags add -pthread.
add_compile_options(-pthread)
add_compile_options("$<$<CONFIG:RelWithDebInfo>:-g1>")
set(WM_TEST_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O0;-g0>")
# A build with tests (the default configuration) compiles the libraries at
# -O1 without debug information: about a third less compile time than -O2
# with line tables, and the tests check the same behaviour. -O0 compiles a
# library's batch about a fifth faster again, but measured here the
# database-heavy tests then ran about half as long again, more than the
# build saved. The program alone (tests off) and the benchmarks (Release)
# keep their optimisation.
set(WAGEMONT_TEST_LIB_OPT "-O1" CACHE STRING "Optimisation of the libraries in a build with tests")
set(WM_LIB_OPTIONS "")
if(WAGEMONT_TESTS)
  set(WM_LIB_OPTIONS "$<$<CONFIG:RelWithDebInfo>:${WAGEMONT_TEST_LIB_OPT};-g0>")
endif()

# A small set: GCC maps the whole precompiled header into every file, and
# measured here a larger set (adding <algorithm>, <functional>, <map>,
# <memory>, <mutex>) cost the libraries' files more in loading than it
# saved in parsing. The tests' header is dominated by GoogleTest anyway.
set(WM_PCH_STD <cstdint> <cstdio> <cstring> <string> <vector>)
set(WM_PCH_PLATFORM "${CMAKE_SOURCE_DIR}/platform/win/include/win/types.h"
                    "${CMAKE_SOURCE_DIR}/platform/win/include/win/cstring.h")
if(WAGEMONT_PCH)
  set(pchsrc "${CMAKE_BINARY_DIR}/pch/pch.cpp")
  if(NOT EXISTS "${pchsrc}")
    file(WRITE "${pchsrc}" "// the precompiled headers' own translation unit\n")
  endif()
  add_library(wm_pch_lib OBJECT "${pchsrc}")
  target_include_directories(wm_pch_lib PRIVATE "${CMAKE_SOURCE_DIR}/platform/win/include")
  target_compile_options(wm_pch_lib PRIVATE ${WM_LIB_OPTIONS})
  target_precompile_headers(wm_pch_lib PRIVATE ${WM_PCH_STD} ${WM_PCH_PLATFORM})
  if(WAGEMONT_TESTS)
    add_library(wm_pch_test OBJECT "${pchsrc}")
    target_include_directories(wm_pch_test PRIVATE "${CMAKE_SOURCE_DIR}/platform/win/include")
    target_link_libraries(wm_pch_test PRIVATE GTest::gmock)
    target_compile_options(wm_pch_test PRIVATE ${WM_TEST_OPTIONS})
    # GoogleMock left out: no test includes it, and loading its share of the
    # header cost each test batch about a second.
    target_precompile_headers(wm_pch_test PRIVATE <gtest/gtest.h> ${WM_PCH_STD} ${WM_PCH_PLATFORM})
  endif()
endif()

# wm_budget(<target> LIB|TEST): the settings above on one target.
function(wm_budget target kind)
  set(pch wm_pch_lib)
  if(kind STREQUAL "LIB")
    target_compile_options(${target} PRIVATE ${WM_LIB_OPTIONS})
  endif()
  if(kind STREQUAL "TEST")
    target_compile_options(${target} PRIVATE ${WM_TEST_OPTIONS})
    set(pch wm_pch_test)
  endif()
  if(WAGEMONT_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
  if(WAGEMONT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                               UNITY_BUILD_BATCH_SIZE ${WAGEMONT_UNITY_BATCH})
    foreach(f ${WM_NO_UNITY})
      set_source_files_properties("${CMAKE_SOURCE_DIR}/${f}" TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
endfunction()

# wm_sources(<out> <folder>): every .cpp under <folder> except its tests/.
function(wm_sources out folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${folder}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  # Build tools of a library (gen/) are programs of their own.
  list(FILTER srcs EXCLUDE REGEX "/gen/")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# wm_library(<name> <folder> [LINKS libs...] [FRAME])
# A deliverable with nothing built yet still needs one translation unit for
# CMake to make an archive: an empty generated file, nothing more.
function(wm_library name folder)
  cmake_parse_arguments(A "FRAME" "" "LINKS" ${ARGN})
  wm_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  if(NOT srcs)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/empty/${name}.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// ${name}: nothing built yet\n")
    endif()
    set(srcs "${stub}")
  endif()
  add_library(${name} STATIC ${srcs})
  wm_budget(${name} LIB)
  if(A_FRAME)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:frame>)
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/frame/include")
  endif()
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/include")
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/include")
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  if(A_LINKS)
    target_link_libraries(${name} PUBLIC ${A_LINKS})
  endif()
  wm_tests(${name} ${folder})
endfunction()

# wm_tests(<name> <folder> [<filter of its whole run>]): <folder>/tests/*.cpp
# become <name>_tests.
function(wm_tests name folder)
  if(NOT WAGEMONT_TESTS)
    return()
  endif()
  file(GLOB tsrcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tests/*.cpp")
  if(NOT tsrcs)
    return()
  endif()
  # Every test executable fails a test that shows an unregistered message id.
  add_executable(${name}_tests ${tsrcs} "${CMAKE_SOURCE_DIR}/testdata/wm_msgcheck.cpp"
                            "${CMAKE_SOURCE_DIR}/testdata/wm_testleaks.cpp"
                            "${CMAKE_SOURCE_DIR}/testdata/wm_testserver.cpp")
  wm_budget(${name}_tests TEST)
  target_link_libraries(${name}_tests PRIVATE ${name} GTest::gmock_main)
  target_include_directories(${name}_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${folder}"
                                                   "${CMAKE_SOURCE_DIR}/testdata")
  target_compile_definitions(${name}_tests PRIVATE WM_TESTDATA="${CMAKE_SOURCE_DIR}/testdata")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${WM_DISCOVERY_TIMEOUT}
                       PROPERTIES ENVIRONMENT "WAGEMONT_TEST=1")
  wm_whole_test(${name}_tests ${ARGN})
endfunction()

# wm_whole_test(<test target> [<gtest filter>]): every test of the target
# once more in one process, so that a test leaning on what an earlier one
# left (or left behind) fails; CTest runs the others one process each. The
# filter leaves out tests that drive a program of their own (end to end),
# whose state is not the test process's. The run is "whole.<target>" on the
# embedded engine, or, for a target with server twins (wm_server_tests),
# "pg.whole.<target>" on the server, which proves both at once. Either is cut
# into shards of one process each, at most WM_SHARD_TESTS tests a shard
# (a target property; WAGEMONT_SHARD_TESTS by default), named
# "<run>.<k>of<n>" (cmake/WholeShards.cmake, at test time, from the listing).
set(WAGEMONT_SHARD_TESTS 60 CACHE STRING "Tests at most in one shard of a whole run")
function(wm_whole_test target)
  set(filter "")
  if(ARGC GREATER 1)
    set(filter "${ARGV1}")
  endif()
  # At the end of the folder, when wm_server_tests has said whether there
  # are server twins.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL wm_whole_shards [==[${target}]==] [==[${filter}]==])")
endfunction()
function(wm_whole_shards target filter)
  get_target_property(server ${target} WM_SERVER_TWINS)
  get_target_property(per ${target} WM_SHARD_TESTS)
  if(NOT per)
    set(per ${WAGEMONT_SHARD_TESTS})
  endif()
  if(server)
    set(name pg.whole.${target})
    set(env "WAGEMONT_TEST=postgresql")
  else()
    set(name whole.${target})
    set(env "WAGEMONT_TEST=1")
  endif()
  set(inc "${CMAKE_CURRENT_BINARY_DIR}/${target}_whole.cmake")
  file(GENERATE OUTPUT "${inc}" CONTENT
       "set(exe [==[$<TARGET_FILE:${target}>]==])\nset(name [==[${name}]==])\nset(env [==[${env}]==])\n\
set(filter [==[${filter}]==])\nset(per ${per})\nset(dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])\ninclude([==[${CMAKE_SOURCE_DIR}/cmake/WholeShards.cmake]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${inc}")
endfunction()

# wm_server_tests(<test target>): the target's whole run goes to the
# PostgreSQL test server (scripts/pgserver.sh): each test runs on its own on
# the embedded engine and, in its shard of the whole run, on the server.
# testdata/wm_testengine.h reads the engine and the server from the
# environment; one variable carries both test mode and engine. Called in
# the folder that made the target.
function(wm_server_tests target)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES WM_SERVER_TWINS ON)
    # Without a reachable server the run is skipped before any fixture
    # makes state (testdata/wm_testserver.cpp), and fails where one is
    # required.
    add_test(NAME noserver.${target} COMMAND ${target})
    set_tests_properties(noserver.${target} PROPERTIES
                         ENVIRONMENT "WAGEMONT_TEST=postgresql;WAGEMONT_TEST_PG_HOST=${CMAKE_BINARY_DIR}/no-pg-server"
                         ENVIRONMENT_MODIFICATION "WAGEMONT_TEST_PG_REQUIRED=unset:"
                         PASS_REGULAR_EXPRESSION "\\[  SKIPPED \\] every test of this run"
                         FAIL_REGULAR_EXPRESSION "\\[ RUN      \\]")
    add_test(NAME noserver.required.${target} COMMAND ${target})
    set_tests_properties(noserver.required.${target} PROPERTIES
                         ENVIRONMENT "WAGEMONT_TEST=postgresql;WAGEMONT_TEST_PG_HOST=${CMAKE_BINARY_DIR}/no-pg-server;WAGEMONT_TEST_PG_REQUIRED=1"
                         PASS_REGULAR_EXPRESSION "WAGEMONT_TEST_PG_REQUIRED is set"
                         FAIL_REGULAR_EXPRESSION "\\[ RUN      \\];SKIPPED")
  endif()
endfunction()

# wm_resources(<target> [MODULE <name>] <file.rc>...): wmrc compiles the .rc
# files into one generated source of the target that registers them as the
# module <name> (the target's name by default). An executable's resources
# become the main module unless MODULE names another. A static library asks
# its users' links to keep the generated object, whose initializer registers.
function(wm_resources target)
  cmake_parse_arguments(A "" "MODULE" "" ${ARGN})
  set(module ${target})
  if(A_MODULE)
    set(module ${A_MODULE})
  endif()
  string(MAKE_C_IDENTIFIER "${module}" module_id)
  get_target_property(type ${target} TYPE)
  set(exe_flag "")
  if(type STREQUAL "EXECUTABLE" AND NOT A_MODULE)
    set(exe_flag --exe)
  endif()
  set(inputs "")
  foreach(f ${A_UNPARSED_ARGUMENTS})
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND inputs "${abs}")
  endforeach()
  if(NOT inputs)
    message(FATAL_ERROR "wm_resources(${target}): no .rc file given")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/resources/${target}_res.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/resources"
    COMMAND wmrc -o "${out}" -d "${out}.d" -m "${module}" ${exe_flag} -I "${CMAKE_CURRENT_SOURCE_DIR}" ${inputs}
    DEPENDS wmrc ${inputs}
    DEPFILE "${out}.d"
    COMMENT "Compiling the resources of ${module}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
  set_source_files_properties("${out}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                                                                             SKIP_PRECOMPILE_HEADERS ON)
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=WmModule_${module_id}")
  endif()
endfunction()
