# Fails when a file of src/ includes a header its part of the program may not reach: the
# include directions of docs/ARCHITECTURE.md, held by the build. Run by CTest as the test
# include_directions:
#   cmake -DSOURCE_DIR=<tree> -P IncludeDirections.cmake
cmake_minimum_required(VERSION 3.25)

# Pairs of regular expressions: the files (named from src/), then what they may include
# ("x.h" is written x.h, <x> stays <x>). A file follows the first pair that names it, so a
# file's own exception stands before its folder; a file no pair names fails the check.
set(directions
  # A platform stand-in knows nothing of the program's windows.
  "shell/platform/.*"
    "shell/platform/.*|shell/(Exceptions|TextRule|Logging|Outcome)\\.h|<.*>"
  # The application object creates the main window, the menu bar and the secret prompt,
  # and takes the application icon from the pictures.
  "shell/KyvDecrypt\\.cpp"
    "shell/.*|workspace/(wMain|mMenu|wDecrypt|Pictures)\\.h|<.*>"
  "shell/[^/]*"
    "shell/.*|<.*>"
  # The main window opens the about box and the preferences, and the help window.
  "workspace/wMain_Commands\\.cpp"
    "shell/.*|workspace/.*|info/(wAbout|wGeneralSettings)\\.h|<.*>"
  "workspace/wMain_OutputActions\\.cpp"
    "shell/.*|workspace/.*|info/wHelp\\.h|<.*>"
  "workspace/[^/]*"
    "shell/.*|workspace/.*|<.*>"
  # The info windows use the pictures, the printing routine, the menu bar and the fixed
  # toolbar.
  "info/[^/]*"
    "shell/.*|info/.*|workspace/(Pictures|TextPrinting|mMenu|FixedToolBar)\\.h|<.*>"
  "main\\.cpp"
    "shell/(KyvDecrypt|FileTypes)\\.h"
)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h"
  "${SOURCE_DIR}/src/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "No source found in ${SOURCE_DIR}/src")
endif()
list(SORT sources)
list(LENGTH directions length)
math(EXPR last "${length} - 1")
set(faults "")
foreach(source IN LISTS sources)
  set(allowed "")
  foreach(index RANGE 0 ${last} 2)
    list(GET directions ${index} files)
    if(source MATCHES "^(${files})$")
      math(EXPR next "${index} + 1")
      list(GET directions ${next} allowed)
      break()
    endif()
  endforeach()
  if(allowed STREQUAL "")
    list(APPEND faults "src/${source}: no include direction names this file")
    continue()
  endif()
  set(path "${SOURCE_DIR}/src/${source}")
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
      list(APPEND faults "src/${source}:${number}: ${line} (may include ${allowed})")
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
message(STATUS "${count} sources of src/ include along the stated directions")
