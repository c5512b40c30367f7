# Fails when a file of tests/ lies where no folder's build takes it, or when the folder rules
# of docs/ARCHITECTURE.md no longer match the tree: a folder of src/, tests/ or bench/ that
# holds a source and has no row, or a row that names no such folder. Run by CTest as the test
# architecture_map:  cmake -DSOURCE_DIR=<tree> -P ArchitectureMap.cmake
cmake_minimum_required(VERSION 3.25)
set(faults "")

# tests/<layer>/<part>/tst_<name>.cpp is a test program, tests/<layer>/support/ holds its
# helpers and tests/scripts/ the script tests; the build takes nothing else.
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/tests" "${SOURCE_DIR}/tests/*.h"
  "${SOURCE_DIR}/tests/*.cpp")
foreach(file IN LISTS files)
  if(NOT file MATCHES "^(core|gui)/(support/[^/]+\\.(h|cpp)|[a-z0-9]+/tst_[a-z0-9]+\\.cpp)$"
     OR file MATCHES "^(core|gui)/support/tst_")
    list(APPEND faults "tests/${file}: never built (a test program is \
tests/<core|gui>/<part>/tst_<name>.cpp, a helper lies in tests/<core|gui>/support/)")
  endif()
endforeach()

# Every folder that holds a source has its row, and every row names such a folder.
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.sh"
  "${SOURCE_DIR}/bench/*")
set(folders "")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND folders "${folder}/")
endforeach()
list(REMOVE_DUPLICATES folders)
# A row's first cell names one folder or several: | `tests/core/shell/`, `tests/core/info/` |
file(STRINGS "${SOURCE_DIR}/docs/ARCHITECTURE.md" rows REGEX "^\\| `[a-z0-9/]+/`")
set(mapped "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| [^|]+" cell "${row}")
  string(REGEX MATCHALL "`[a-z0-9/]+/`" named "${cell}")
  foreach(folder IN LISTS named)
    string(REPLACE "`" "" folder "${folder}")
    list(APPEND mapped "${folder}")
    if(NOT folder IN_LIST folders)
      list(APPEND faults "${folder}: a row in the map, no source in such a folder")
    endif()
  endforeach()
endforeach()
foreach(folder IN LISTS folders)
  if(NOT folder IN_LIST mapped)
    list(APPEND faults "${folder}: holds sources, has no row in the map")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "docs/ARCHITECTURE.md, the tree and the build disagree:\n  ${text}")
endif()
list(LENGTH folders count)
message(STATUS "docs/ARCHITECTURE.md has a rule for all ${count} folders")
