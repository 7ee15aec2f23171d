# The package's declarations. Each problem folder's CMakeLists.txt is the one
# place that names the problem's programs:
#
#   problem(UUID ...)                    the folder name is the problem name; UUID
#                                        names it for judging systems, for good;
#                                        TIME_LIMIT seconds (2), MEMORY_LIMIT MiB (256),
#                                        TIME_MULTIPLIER: the export's time_multiplier,
#                                        which derives the limit from the slowest
#                                        accepted run (the export proposes one);
#                                        STRESS "generator args": the generator command
#                                        line of small random tests for `stress`;
#                                        WIDE "generator args": one of small tests drawn
#                                        from everything the validator admits, on which
#                                        the package run checks the accepted solutions
#   solution(recipe-cost-dfs reference)  one line per solution: name and class
#   wrong(recipe-cost-int-total WA)      one line per wrong solution of our own, from
#                                        wrong/<name>.cpp, with the verdict it must get
#                                        somewhere (WA, TL or RE)
#   checker()                            the problem's checker.cpp, if it has one
#   validator()                          the problem's validator.cpp
#   unreached(MAX_N "reason")            a named bound of the validator that no test
#                                        reaches, and why; the package run fails on
#                                        any other bound its tests do not reach
#
# The problem's tests are listed, in order, by tests/script.txt in its folder.
# The top CMakeLists.txt declares the contest once: contest(TITLE ... DATE
# YYYY-MM-DD SOURCE ... LICENSE ... RIGHTS_OWNER ...), for the statements and
# the export; the date is the booklet's, on its title page and in its PDF.
# Generators are declared in generators/: generator() for the three of the
# contest, package_generator() for the package's own.
#
# The build turns every declaration into a program and writes them all to
# ${PACKAGE_MANIFEST}, which the package tools read. Nothing else lists them.

set(PACKAGE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(PACKAGE_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/test-bin)
set(PACKAGE_MANIFEST ${CMAKE_BINARY_DIR}/package.json)
set(PACKAGE_SOLUTION_CLASSES reference accepted alternative)
set(PACKAGE_WRONG_VERDICTS WA TL RE)

# Linked into every program: runs main on a 256 MiB stack. The package tool
# and the tests read the size from platform/stack-size.h.
add_library(stack-reserve OBJECT ${CMAKE_CURRENT_LIST_DIR}/../platform/stack-reserve.cpp)
target_include_directories(stack-reserve PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../platform)
target_link_options(stack-reserve INTERFACE -Wl,--wrap=main)

# The checker interface (checker/checker.h) and strict test reading for
# validators (validator/validator.h), each speaking the package's own protocol
# (package-protocol.cpp); an export puts format-protocol.cpp in its place.
foreach(tool checker validator)
  add_library(${tool} INTERFACE)
  target_include_directories(${tool} INTERFACE ${CMAKE_CURRENT_LIST_DIR}/../${tool})
  target_sources(${tool} INTERFACE ${CMAKE_CURRENT_LIST_DIR}/../${tool}/package-protocol.cpp)
endforeach()

# A console program built from <name>.cpp the way every program of the package
# is built, into the folder `dir`.
function(package_program name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SOURCE" "")
  if(NOT arg_SOURCE)
    set(arg_SOURCE ${name}.cpp)
  endif()
  add_executable(${name} ${arg_SOURCE})
  target_link_libraries(${name} PRIVATE stack-reserve)
  # Linked statically, as judges link submissions: a static program starts
  # in about half the time, and the package starts its programs thousands
  # of times. The sanitizers' runtimes need dynamic linking.
  if(NOT PACKAGE_SANITIZE)
    target_link_options(${name} PRIVATE -static)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
endfunction()

# Every program the package tool runs, and the tool itself: what
# ./run-package builds, leaving the test suite and the benchmark to their own runs.
add_custom_target(package-programs)

# A program of the package: lands in the bin folder.
function(deliverable name)
  package_program(${name} ${PACKAGE_BIN_DIR} ${ARGN})
  add_dependencies(package-programs ${name})
endfunction()

# A program that only the tests use: built alike, kept out of the bin folder.
function(test_program name)
  package_program(${name} ${PACKAGE_TEST_BIN_DIR})
endfunction()

function(contest)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TITLE;DATE;SOURCE;LICENSE;RIGHTS_OWNER" "")
  foreach(key TITLE DATE SOURCE LICENSE RIGHTS_OWNER)
    if(NOT arg_${key})
      message(FATAL_ERROR "contest() needs ${key}")
    endif()
    set_property(GLOBAL PROPERTY PACKAGE_CONTEST_${key} "${arg_${key}}")
  endforeach()
  if(NOT arg_DATE MATCHES "^[0-9][0-9][0-9][0-9]-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$")
    message(FATAL_ERROR "contest(DATE ${arg_DATE}): a date is written YYYY-MM-DD")
  endif()
endfunction()

function(problem)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "UUID;TIME_LIMIT;TIME_MULTIPLIER;MEMORY_LIMIT;STRESS;WIDE" "")
  if(NOT arg_TIME_LIMIT)
    set(arg_TIME_LIMIT 2)
  endif()
  if(NOT arg_MEMORY_LIMIT)
    set(arg_MEMORY_LIMIT 256)
  endif()
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
  set_property(GLOBAL APPEND PROPERTY PACKAGE_PROBLEMS ${name})
  set_property(GLOBAL PROPERTY PACKAGE_${name}_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY PACKAGE_${name}_TIME_LIMIT ${arg_TIME_LIMIT})
  set_property(GLOBAL PROPERTY PACKAGE_${name}_TIME_MULTIPLIER "${arg_TIME_MULTIPLIER}")
  set_property(GLOBAL PROPERTY PACKAGE_${name}_MEMORY_LIMIT ${arg_MEMORY_LIMIT})
  set_property(GLOBAL PROPERTY PACKAGE_${name}_STRESS "${arg_STRESS}")
  set_property(GLOBAL PROPERTY PACKAGE_${name}_WIDE "${arg_WIDE}")
  set_property(GLOBAL PROPERTY PACKAGE_${name}_UUID "${arg_UUID}")
  set(PACKAGE_PROBLEM ${name} PARENT_SCOPE)
endfunction()

function(solution name class)
  if(NOT PACKAGE_PROBLEM)
    message(FATAL_ERROR "solution(${name}) outside a problem() folder")
  endif()
  if(NOT class IN_LIST PACKAGE_SOLUTION_CLASSES)
    message(FATAL_ERROR "solution(${name}): class '${class}' is not one of ${PACKAGE_SOLUTION_CLASSES}")
  endif()
  deliverable(${name})
  set_property(GLOBAL APPEND PROPERTY PACKAGE_${PACKAGE_PROBLEM}_SOLUTIONS "${name}=${class}=${name}.cpp")
endfunction()

# A wrong solution of the package's own, a plausible contestant's mistake, kept
# apart from the contest's solutions in the problem's wrong/ folder. The
# package run fails unless it gets `verdict` on some test (and, for TL, never
# a wrong answer).
function(wrong name verdict)
  if(NOT PACKAGE_PROBLEM)
    message(FATAL_ERROR "wrong(${name}) outside a problem() folder")
  endif()
  if(NOT verdict IN_LIST PACKAGE_WRONG_VERDICTS)
    message(FATAL_ERROR "wrong(${name}): verdict '${verdict}' is not one of ${PACKAGE_WRONG_VERDICTS}")
  endif()
  package_program(${name} ${PACKAGE_BIN_DIR} SOURCE wrong/${name}.cpp)
  add_dependencies(package-programs ${name})
  set_property(GLOBAL APPEND PROPERTY PACKAGE_${PACKAGE_PROBLEM}_SOLUTIONS "${name}=wrong=wrong/${name}.cpp=${verdict}")
endfunction()

# An alternative or wrong solution that only one valid test can catch, with
# the reason. Any other solution that fails on a single test fails the run:
# one test more would catch the same mistake, and a test set that leans on
# one test loses the catch with it.
function(caught_once name reason)
  if(NOT PACKAGE_PROBLEM)
    message(FATAL_ERROR "caught_once(${name}) outside a problem() folder")
  endif()
  set_property(GLOBAL APPEND PROPERTY PACKAGE_${PACKAGE_PROBLEM}_CAUGHT_ONCE ${name})
  set_property(GLOBAL PROPERTY PACKAGE_${PACKAGE_PROBLEM}_CAUGHT_ONCE_${name} "${reason}")
endfunction()

# A tool of the problem (`checker` or `validator`): <tool>.cpp in the problem
# folder, built as <problem>-<tool> with the interface library of that name.
function(problem_tool tool)
  set(name ${PACKAGE_PROBLEM}-${tool})
  add_executable(${name} ${tool}.cpp)
  target_link_libraries(${name} PRIVATE ${tool})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PACKAGE_BIN_DIR})
  add_dependencies(package-programs ${name})
  string(TOUPPER ${tool} key)
  set_property(GLOBAL PROPERTY PACKAGE_${PACKAGE_PROBLEM}_${key} ${name})
endfunction()

# The problem's checker. Problems without one are judged by their answers' tokens.
function(checker)
  problem_tool(checker)
endfunction()

# The problem's input validator: every test must pass it before any solution runs.
function(validator)
  problem_tool(validator)
endfunction()

# A named bound of the validator that the tests cannot reach, with the reason.
function(unreached bound reason)
  if(NOT PACKAGE_PROBLEM)
    message(FATAL_ERROR "unreached(${bound}) outside a problem() folder")
  endif()
  set_property(GLOBAL APPEND PROPERTY PACKAGE_${PACKAGE_PROBLEM}_UNREACHED "${bound}")
  set_property(GLOBAL PROPERTY PACKAGE_${PACKAGE_PROBLEM}_UNREACHED_${bound} "${reason}")
endfunction()

# A test generator of the contest: a program of the package that also links
# the testlib interface (target `testlib`).
function(generator name)
  deliverable(${name})
  target_link_libraries(${name} PRIVATE testlib)
  set_property(GLOBAL APPEND PROPERTY PACKAGE_GENERATORS ${name})
endfunction()

# A generator of the package's own, built alike, with the small option
# reading of generators/options.h.
function(package_generator name)
  generator(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Writes every declaration into one JSON file for the package tools. A problem
# folder that declares no solution yet is left out.
function(package_write_manifest)
  set(json "{\"problems\": [], \"generators\": [], \"contest\": {}}")
  string(JSON json SET "${json}" bin "\"${PACKAGE_BIN_DIR}\"")
  string(JSON json SET "${json}" source_dir "\"${PROJECT_SOURCE_DIR}\"")
  foreach(key TITLE DATE SOURCE LICENSE RIGHTS_OWNER)
    get_property(value GLOBAL PROPERTY PACKAGE_CONTEST_${key})
    string(TOLOWER ${key} field)
    string(JSON json SET "${json}" contest ${field} "\"${value}\"")
  endforeach()
  get_property(generators GLOBAL PROPERTY PACKAGE_GENERATORS)
  set(at 0)
  foreach(generator IN LISTS generators)
    string(JSON json SET "${json}" generators ${at} "\"${generator}\"")
    math(EXPR at "${at} + 1")
  endforeach()

  get_property(problems GLOBAL PROPERTY PACKAGE_PROBLEMS)
  set(index 0)
  foreach(problem IN LISTS problems)
    get_property(solutions GLOBAL PROPERTY PACKAGE_${problem}_SOLUTIONS)
    if(NOT solutions)
      continue()
    endif()
    get_property(dir GLOBAL PROPERTY PACKAGE_${problem}_DIR)
    get_property(checker GLOBAL PROPERTY PACKAGE_${problem}_CHECKER)
    get_property(validator GLOBAL PROPERTY PACKAGE_${problem}_VALIDATOR)
    get_property(time_limit GLOBAL PROPERTY PACKAGE_${problem}_TIME_LIMIT)
    get_property(time_multiplier GLOBAL PROPERTY PACKAGE_${problem}_TIME_MULTIPLIER)
    get_property(memory_limit GLOBAL PROPERTY PACKAGE_${problem}_MEMORY_LIMIT)
    get_property(stress GLOBAL PROPERTY PACKAGE_${problem}_STRESS)
    get_property(wide GLOBAL PROPERTY PACKAGE_${problem}_WIDE)
    get_property(unreached GLOBAL PROPERTY PACKAGE_${problem}_UNREACHED)
    get_property(uuid GLOBAL PROPERTY PACKAGE_${problem}_UUID)
    set(entry "{\"solutions\": []}")
    string(JSON entry SET "${entry}" name "\"${problem}\"")
    string(JSON entry SET "${entry}" dir "\"${dir}\"")
    string(JSON entry SET "${entry}" script "\"${dir}/tests/script.txt\"")
    string(JSON entry SET "${entry}" time_limit "${time_limit}")
    string(JSON entry SET "${entry}" memory_limit "${memory_limit}")
    if(time_multiplier)
      string(JSON entry SET "${entry}" time_multiplier "${time_multiplier}")
    endif()
    if(checker)
      string(JSON entry SET "${entry}" checker "\"${checker}\"")
    endif()
    if(validator)
      string(JSON entry SET "${entry}" validator "\"${validator}\"")
    endif()
    if(stress)
      string(JSON entry SET "${entry}" stress "\"${stress}\"")
    endif()
    if(uuid)
      string(JSON entry SET "${entry}" uuid "\"${uuid}\"")
    endif()
    if(wide)
      string(JSON entry SET "${entry}" wide "\"${wide}\"")
    endif()
    string(JSON entry SET "${entry}" unreached "{}")
    foreach(bound IN LISTS unreached)
      get_property(reason GLOBAL PROPERTY PACKAGE_${problem}_UNREACHED_${bound})
      string(REPLACE "\"" "\\\"" reason "${reason}")
      string(JSON entry SET "${entry}" unreached "${bound}" "\"${reason}\"")
    endforeach()
    set(references 0)
    set(at 0)
    foreach(solution IN LISTS solutions)
      string(REPLACE "=" ";" fields "${solution}")
      list(GET fields 0 name)
      list(GET fields 1 class)
      list(GET fields 2 source)
      if(class STREQUAL "reference")
        math(EXPR references "${references} + 1")
      endif()
      set(declared "{\"name\": \"${name}\", \"class\": \"${class}\", \"source\": \"${dir}/${source}\"}")
      if(class STREQUAL "wrong")
        list(GET fields 3 verdict)
        string(JSON declared SET "${declared}" verdict "\"${verdict}\"")
      endif()
      get_property(caught_once GLOBAL PROPERTY PACKAGE_${problem}_CAUGHT_ONCE_${name})
      if(caught_once)
        string(REPLACE "\"" "\\\"" caught_once "${caught_once}")
        string(JSON declared SET "${declared}" caught_once "\"${caught_once}\"")
      endif()
      string(JSON entry SET "${entry}" solutions ${at} "${declared}")
      math(EXPR at "${at} + 1")
    endforeach()
    get_property(caught_once GLOBAL PROPERTY PACKAGE_${problem}_CAUGHT_ONCE)
    foreach(name IN LISTS caught_once)
      if(NOT solutions MATCHES "(^|;)${name}=(alternative|wrong)=")
        message(FATAL_ERROR "caught_once(${name}): ${problem} has no alternative or wrong solution of that name")
      endif()
    endforeach()
    if(NOT references EQUAL 1)
      message(FATAL_ERROR "problem ${problem} declares ${references} reference solutions; it needs exactly one")
    endif()
    string(JSON json SET "${json}" problems ${index} "${entry}")
    math(EXPR index "${index} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${PACKAGE_MANIFEST} CONTENT "${json}\n")
endfunction()
