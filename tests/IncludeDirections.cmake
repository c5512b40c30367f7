# Fails when a file of src/, tests/ or bench/ includes a header its part may not reach: the
# include directions of docs/ARCHITECTURE.md, held by the build. Run by CTest as the test
# include_directions:
#   cmake -DSOURCE_DIR=<tree> -DCORE_SOURCES=<a|b|...> -DCORE_TESTS=<...>
#         -DCORE_TEST_SUPPORT=<...> -DQTCORE_HEADERS=<folder> -DQTTEST_HEADERS=<folder>
#         -P IncludeDirections.cmake
cmake_minimum_required(VERSION 3.25)

# Pairs of regular expressions: the files (named from the tree's root), then what they may
# include ("x.h" is written x.h, <x> stays <x>). A file follows the first pair that names it,
# so a file's own exception stands before its folder; a file no pair names fails the check.
# Sets the build knows stand in the rows as @name@ (below), so a new core test or helper
# needs no row of its own.
set(directions
  # A platform stand-in knows nothing of the program's windows.
  "src/(core|gui)/shell/platform/.*"
    "shell/platform/.*|shell/(Exceptions|TextRule|Logging|Outcome)\\.h|<.*>"
  # The application object creates the main window, the menu bar and the secret prompt,
  # and takes the application icon from the pictures.
  "src/gui/shell/KyvDecrypt\\.cpp"
    "shell/.*|workspace/(wMain|mMenu|wDecrypt|Pictures)\\.h|<.*>"
  "src/(core|gui)/shell/[^/]*"
    "shell/.*|<.*>"
  # The main window opens the about box and the preferences, and the help window.
  "src/gui/workspace/wMain_Commands\\.cpp"
    "shell/.*|workspace/.*|info/(wAbout|wGeneralSettings)\\.h|<.*>"
  "src/gui/workspace/wMain_OutputActions\\.cpp"
    "shell/.*|workspace/.*|info/wHelp\\.h|<.*>"
  "src/(core|gui)/workspace/[^/]*"
    "shell/.*|workspace/.*|<.*>"
  # The info windows use the pictures, the printing routine, the menu bar and the fixed
  # toolbar.
  "src/(core|gui)/info/[^/]*"
    "shell/.*|info/.*|workspace/(Pictures|TextPrinting|mMenu|FixedToolBar)\\.h|<.*>"
  "src/main\\.cpp"
    "shell/(KyvDecrypt|FileTypes)\\.h"
  # The core tests, their helpers and the codec's benchmark link the core only: they
  # include the core's headers, their helpers, Qt Core and Qt Test, the standard library,
  # the system's and libcrypto's.
  "@core-tests@|tests/core/support/[^/]*|bench/kyvbench\\.cpp"
    "@core@|@core-helpers@|tst_[a-z]+\\.moc|@qt-core@|@qt-test@|@system@"
  # The other tests, their helpers and the main window's benchmark may take anything.
  "tests/gui/[^/]+/tst_[^/]+\\.cpp|tests/gui/support/[^/]*|bench/messagebench\\.cpp"
    "[a-z]+/.*\\.h|[A-Za-z]+\\.h|tst_[a-z]+\\.moc|<.*>"
)

# The sets: files named from the root, headers as they are included.
function(alternatives out)
  set(items ${ARGN})
  list(TRANSFORM items REPLACE "\\." "\\\\.")
  list(JOIN items "|" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(folder_headers out folder)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "No header folder ${folder}")
  endif()
  file(GLOB headers RELATIVE "${folder}" "${folder}/Q*")
  list(FILTER headers EXCLUDE REGEX "\\.h$")
  alternatives(text ${headers})
  set(${out} "<(${text})>" PARENT_SCOPE)
endfunction()
string(REPLACE "|" ";" core_sources "${CORE_SOURCES}")
list(FILTER core_sources INCLUDE REGEX "^src/.*\\.h$")
list(TRANSFORM core_sources REPLACE "^src/core/" "")
string(REPLACE "|" ";" core_tests "${CORE_TESTS}")
list(TRANSFORM core_tests PREPEND "tests/")
string(REPLACE "|" ";" core_helpers "${CORE_TEST_SUPPORT}")
list(FILTER core_helpers INCLUDE REGEX "\\.h$")
list(TRANSFORM core_helpers REPLACE "^.*/" "")
if(NOT core_sources OR NOT core_tests OR NOT core_helpers)
  message(FATAL_ERROR "CORE_SOURCES, CORE_TESTS and CORE_TEST_SUPPORT are needed")
endif()
# @core-tests@: the core tests (KYV_CORE_TESTS).
alternatives(set_core-tests ${core_tests})
# @core@: the core's headers (KYV_CORE_SOURCES).
alternatives(set_core ${core_sources})
# @core-helpers@: the core tests' helpers (KYV_CORE_TEST_SUPPORT_SOURCES).
alternatives(set_core-helpers ${core_helpers})
# @qt-core@, @qt-test@: Qt Core's and Qt Test's headers by class.
folder_headers(set_qt-core "${QTCORE_HEADERS}")
folder_headers(set_qt-test "${QTTEST_HEADERS}")
# @system@: the standard library, the system's headers and libcrypto's.
set(set_system "<[a-z_]+>|<(sys/)?[a-z_0-9]+\\.h>|<openssl/[a-z_0-9]+\\.h>")
function(expand out text)
  foreach(name core-tests core core-helpers qt-core qt-test system)
    string(REPLACE "@${name}@" "${set_${name}}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h"
  "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
  "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")
if(NOT sources MATCHES "src/" OR NOT sources MATCHES "tests/")
  message(FATAL_ERROR "No source found in ${SOURCE_DIR}/src or ${SOURCE_DIR}/tests")
endif()
list(SORT sources)
list(LENGTH directions length)
math(EXPR last "${length} - 1")
set(faults "")
foreach(source IN LISTS sources)
  set(row "")
  foreach(index RANGE 0 ${last} 2)
    list(GET directions ${index} files)
    expand(files "${files}")
    if(source MATCHES "^(${files})$")
      math(EXPR next "${index} + 1")
      list(GET directions ${next} row)
      break()
    endif()
  endforeach()
  if(row STREQUAL "")
    list(APPEND faults "${source}: no include direction names this file")
    continue()
  endif()
  expand(allowed "${row}")
  set(path "${SOURCE_DIR}/${source}")
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
    elseif(line MATCHES "(<[^>]+>)")
      set(header "${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    if(NOT header MATCHES "^(${allowed})$")
      # The line number, for an editor to jump to.
      file(READ "${path}" text)
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      string(STRIP "${line}" line)
      list(APPEND faults "${source}:${number}: ${line} (may include ${row})")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR
    "Includes against the directions of docs/ARCHITECTURE.md (tests/IncludeDirections.cmake):"
    "\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of src/, tests/ and bench/ include along the stated directions")
