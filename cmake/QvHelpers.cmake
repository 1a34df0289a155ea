# Adds every immediate subfolder of the current source folder that holds a
# CMakeLists.txt, in name order.
function(qv_add_subdirectories)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
       AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt"
       AND NOT child MATCHES "^(build|\\.)")
      if(child STREQUAL "tests" AND NOT QV_BUILD_TESTS)
        continue()
      endif()
      if(child STREQUAL "bench" AND NOT QV_BUILD_BENCH)
        continue()
      endif()
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

option(QV_MERGE_TESTS "Link the test sets of a folder that use the same libraries into one executable" ON)

option(QV_TEST_EACH_CASE "List every GoogleTest case in CTest and run each in a process of its own" OFF)
set(QV_TEST_SHARDS 4 CACHE STRING "CTest tests each test executable is split into (without QV_TEST_EACH_CASE)")

# qv_add_test(<name> SOURCES <files...> LIBS <targets...> [WIDGETS] [EACH_CASE])
# A set of GoogleTest cases whose main runs a QCoreApplication (QApplication
# with WIDGETS). CTest runs each executable as QV_TEST_SHARDS tests
# "<name>/<i>", each a process running every QV_TEST_SHARDS-th case (the
# shards of GoogleTest), since starting a process with Qt and the sanitizers
# costs more than most cases; a shard in which a case was skipped and none
# failed counts as skipped. With QV_TEST_EACH_CASE, or EACH_CASE for a set
# whose cases need a process of their own (a case that connects the test
# process itself to a bus of its own, or checks what a process makes once),
# CTest lists each case on its own and runs it in a process of its own.
# The sets of one folder that link the same libraries (and the same main and
# way of running) share one executable, the one of the first such call: a
# later set is an object library <name> linked into it, so it still compiles
# with its own definitions and links exactly its libraries, and the folder
# pays for one link (with Qt and the sanitizers) instead of one per set.
function(qv_add_test name)
  cmake_parse_arguments(ARG "WIDGETS;EACH_CASE" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  set(each_case OFF)
  if(QV_TEST_EACH_CASE OR ARG_EACH_CASE)
    set(each_case ON)
  endif()
  if(ARG_WIDGETS)
    set(main qv_test_main_widgets)
  else()
    set(main qv_test_main)
  endif()
  set(libs ${main} ${ARG_LIBS})
  list(REMOVE_DUPLICATES libs)
  list(SORT libs)
  string(MD5 key "${libs};${each_case}")
  get_directory_property(host QV_TEST_HOST_${key})
  if(QV_MERGE_TESTS AND host)
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${main} ${ARG_LIBS} GTest::gtest GTest::gmock)
    target_link_libraries(${host} PRIVATE ${name})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${main} ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(each_case)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 ENVIRONMENT "QV_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}")
  else()
    math(EXPR last "${QV_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}/${shard} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
      set_tests_properties(${name}/${shard} PROPERTIES
        TIMEOUT 1500
        SKIP_RETURN_CODE 77
        ENVIRONMENT "QV_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR};QV_TEST_SHARD=${shard}/${QV_TEST_SHARDS}")
    endforeach()
  endif()
  set_directory_properties(PROPERTIES QV_TEST_HOST_${key} ${name})
endfunction()

# qv_add_kernel_test(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable that runs against the kernel's own HID and input
# stack: inside the small VM of scripts/vm-test (the distribution kernel
# with /dev/uhid and /dev/uinput), under a session bus of its own. The whole
# executable is one CTest test with the label "kernel"; where the VM tools
# are missing it counts as skipped.
function(qv_add_kernel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qv_test_main ${ARG_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${name}
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/vm-test" --cwd "${CMAKE_CURRENT_BINARY_DIR}"
            -- dbus-run-session -- "$<TARGET_FILE:${name}>")
  set_tests_properties(${name} PROPERTIES
    LABELS kernel
    SKIP_RETURN_CODE 77
    PROCESSORS 2
    TIMEOUT 360
    ENVIRONMENT "QV_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR};QV_VM_CACHE=${CMAKE_BINARY_DIR}/vm-test-cache")
endfunction()
