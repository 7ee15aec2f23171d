# The package's declarations. Each problem folder's CMakeLists.txt is the one
# place that names the problem's programs:
#
#   problem()                          the folder name is the problem name
#   solution(recipe-cost-dfs reference)  one line per solution: name and class
#
# The build turns every declaration into an executable built from <name>.cpp
# in the declaring folder and writes them all to ${PACKAGE_MANIFEST}, which the
# package run reads. Nothing else lists the programs.

set(PACKAGE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(PACKAGE_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/test-bin)
set(PACKAGE_MANIFEST ${CMAKE_BINARY_DIR}/package.json)

# Linked into every program: gives the main thread its 256 MiB stack.
add_library(stack-reserve OBJECT ${CMAKE_CURRENT_LIST_DIR}/../platform/stack-reserve.cpp)
target_link_options(stack-reserve INTERFACE -Wl,--wrap=main -pthread)

# A console program built from <name>.cpp the way every program of the package
# is built, into the folder `dir`.
function(package_program name dir)
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE stack-reserve)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
endfunction()

# A program of the package: lands in the bin folder.
function(deliverable name)
  package_program(${name} ${PACKAGE_BIN_DIR})
endfunction()

# A program that only the tests use: built alike, kept out of the bin folder.
function(test_program name)
  package_program(${name} ${PACKAGE_TEST_BIN_DIR})
endfunction()

function(problem)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
  set_property(GLOBAL APPEND PROPERTY PACKAGE_PROBLEMS ${name})
  set_property(GLOBAL PROPERTY PACKAGE_${name}_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(PACKAGE_PROBLEM ${name} PARENT_SCOPE)
endfunction()

set(PACKAGE_SOLUTION_CLASSES reference accepted alternative)

function(solution name class)
  if(NOT PACKAGE_PROBLEM)
    message(FATAL_ERROR "solution(${name}) outside a problem() folder")
  endif()
  if(NOT class IN_LIST PACKAGE_SOLUTION_CLASSES)
    message(FATAL_ERROR "solution(${name}): class '${class}' is not one of ${PACKAGE_SOLUTION_CLASSES}")
  endif()
  deliverable(${name})
  set_property(GLOBAL APPEND PROPERTY PACKAGE_${PACKAGE_PROBLEM}_SOLUTIONS "${name}=${class}")
endfunction()

# Writes every declaration into one JSON file for the package run.
function(package_write_manifest)
  get_property(problems GLOBAL PROPERTY PACKAGE_PROBLEMS)
  set(json "{}")
  string(JSON json SET "${json}" bin "\"${PACKAGE_BIN_DIR}\"")
  string(JSON json SET "${json}" problems "[]")
  set(index 0)
  foreach(problem IN LISTS problems)
    get_property(dir GLOBAL PROPERTY PACKAGE_${problem}_DIR)
    get_property(solutions GLOBAL PROPERTY PACKAGE_${problem}_SOLUTIONS)
    set(entry "{}")
    string(JSON entry SET "${entry}" name "\"${problem}\"")
    string(JSON entry SET "${entry}" dir "\"${dir}\"")
    string(JSON entry SET "${entry}" solutions "[]")
    set(references 0)
    set(at 0)
    foreach(solution IN LISTS solutions)
      string(REPLACE "=" ";" pair "${solution}")
      list(GET pair 0 name)
      list(GET pair 1 class)
      if(class STREQUAL "reference")
        math(EXPR references "${references} + 1")
      endif()
      string(JSON entry SET "${entry}" solutions ${at} "{\"name\": \"${name}\", \"class\": \"${class}\"}")
      math(EXPR at "${at} + 1")
    endforeach()
    if(NOT references EQUAL 1)
      message(FATAL_ERROR "problem ${problem} declares ${references} reference solutions; it needs exactly one")
    endif()
    string(JSON json SET "${json}" problems ${index} "${entry}")
    math(EXPR index "${index} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${PACKAGE_MANIFEST} CONTENT "${json}\n")
endfunction()
