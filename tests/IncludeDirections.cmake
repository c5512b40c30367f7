# Fails when a file of src/, tests/ or bench/ includes what its part may not reach, where the
# include paths cannot tell: the directions between the parts in docs/ARCHITECTURE.md, the
# core naming another Qt module than Qt Core by its folder, and a name that climbs out of its
# folder with "..". Run by CTest as the test include_directions:
#   cmake -DSOURCE_DIR=<tree> -P IncludeDirections.cmake
cmake_minimum_required(VERSION 3.25)

# The directions are pairs of regular expressions: the files (named from the tree's root),
# then what they may include ("x.h" is written x.h, <x> stays <x>). A file follows the first
# pair that names it, so a file's own exception stands before its folder; a file no pair
# names fails the check.
#
# What each side may take of Qt and the system: the core names Qt Core (its tests Qt Test
# too) and no other module, not even by the module's folder; the GUI takes any.
set(core_system "<QtCore/[^>]+>|<Q[A-Za-z]*>|<[^Q][^>]*>")
set(core_test_system "${core_system}|<QtTest/[^>]+>")
set(platform_basics "shell/platform/.*|shell/(Exceptions|TextRule|Logging|Outcome)\\.h")
set(directions
  # A platform stand-in knows nothing of the program's windows.
  "src/core/shell/platform/.*"
    "${platform_basics}|${core_system}"
  "src/gui/shell/platform/.*"
    "${platform_basics}|<.*>"
  "src/core/shell/[^/]*"
    "shell/.*|${core_system}"
  "src/core/workspace/[^/]*"
    "shell/.*|workspace/.*|${core_system}"
  "src/core/info/[^/]*"
    "shell/.*|info/.*|${core_system}"
  # The application object creates the main window, the menu bar and the secret prompt,
  # and takes the application icon from the pictures.
  "src/gui/shell/KyvDecrypt\\.cpp"
    "shell/.*|workspace/(wMain|mMenu|wDecrypt|Pictures)\\.h|<.*>"
  "src/gui/shell/[^/]*"
    "shell/.*|<.*>"
  # The main window opens the about box and the preferences, and the help window.
  "src/gui/workspace/wMain_Commands\\.cpp"
    "shell/.*|workspace/.*|info/(wAbout|wGeneralSettings)\\.h|<.*>"
  "src/gui/workspace/wMain_OutputActions\\.cpp"
    "shell/.*|workspace/.*|info/wHelp\\.h|<.*>"
  "src/gui/workspace/[^/]*"
    "shell/.*|workspace/.*|<.*>"
  # The info windows use the pictures, the printing routine, the menu bar and the fixed
  # toolbar.
  "src/gui/info/[^/]*"
    "shell/.*|info/.*|workspace/(Pictures|TextPrinting|mMenu|FixedToolBar)\\.h|<.*>"
  # The log escapes control characters from before the application object is made.
  "src/main\\.cpp"
    "shell/(KyvDecrypt|FileTypes|Logging)\\.h"
  # The core's tests and helpers and the codec's benchmark: the include paths keep them to
  # the core's headers and their own.
  "tests/core/.*|bench/kyvbench\\.cpp"
    "[^<].*|${core_test_system}"
  # The GUI's tests, their helpers and the main window's benchmark may take anything.
  "tests/gui/.*|bench/messagebench\\.cpp"
    "[^<].*|<.*>"
)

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
    # The directions read a name's first folder as its layer; a ".." after it reaches another
    # layer's files past the include path, while the name still starts in an allowed folder.
    if(header MATCHES "^<?(.*/)?\\.\\.(/.*)?>?$")
      string(CONCAT fault "\"..\" climbs out of the folder that says the layer, "
        "to another layer's files past the include path")
    elseif(NOT header MATCHES "^(${row})$")
      set(fault "may include ${row}")
    else()
      continue()
    endif()
    # The line number, for an editor to jump to.
    file(READ "${path}" text)
    string(FIND "${text}" "${line}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    list(APPEND faults "${source}:${number}: ${line} (${fault})")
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
