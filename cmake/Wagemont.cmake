# Target helpers: one static library per deliverable, its sources found by
# glob so that a new file needs no edit here, and one test executable each.

# wm_sources(<out> <folder>): every .cpp under <folder> except its tests/.
function(wm_sources out folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${folder}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/tests/")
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

# wm_tests(<name> <folder>): <folder>/tests/*.cpp become <name>_tests.
function(wm_tests name folder)
  if(NOT WAGEMONT_TESTS)
    return()
  endif()
  file(GLOB tsrcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tests/*.cpp")
  if(NOT tsrcs)
    return()
  endif()
  add_executable(${name}_tests ${tsrcs})
  target_link_libraries(${name}_tests PRIVATE ${name} GTest::gmock_main)
  target_include_directories(${name}_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${folder}"
                                                   "${CMAKE_SOURCE_DIR}/testdata")
  target_compile_definitions(${name}_tests PRIVATE WM_TESTDATA="${CMAKE_SOURCE_DIR}/testdata")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "WAGEMONT_TEST=1")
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
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=WmModule_${module_id}")
  endif()
endfunction()
