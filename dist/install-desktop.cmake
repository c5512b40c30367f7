# Run by "cmake --install" once the files are in place. Writes the desktop entry, which
# starts the program by the full path it is installed at, so that it works whatever the
# session's PATH; a local install then refreshes the desktop's MIME and application
# databases, while a staging install (DESTDIR set) leaves that to its package, as packages
# do. install-paths.cmake, run before any file was copied, has set the paths it uses.

# The desktop entry's quoting of Exec: a path with a reserved character is quoted, with ",
# `, $ and \ escaped inside; then the entry's own string escaping doubles every backslash.
if(KYV_EXECUTABLE_PATH MATCHES "[ \t\n\"'><~|&;$*?#()`]" OR KYV_EXECUTABLE_PATH MATCHES [[\\]])
  string(REGEX REPLACE [[(["`$\\])]] [[\\\1]] KYV_EXECUTABLE_PATH "${KYV_EXECUTABLE_PATH}")
  set(KYV_EXECUTABLE_PATH "\"${KYV_EXECUTABLE_PATH}\"")
endif()
string(REPLACE [[\]] [[\\]] KYV_EXECUTABLE_PATH "${KYV_EXECUTABLE_PATH}")

file(READ "${KYV_DESKTOP_TEMPLATE}" kyv_entry)
string(CONFIGURE "${kyv_entry}" kyv_entry @ONLY)
set(kyv_entry_file "$ENV{DESTDIR}${kyv_datadir}/applications/${KYV_EXECUTABLE_NAME}.desktop")
message(STATUS "Installing: ${kyv_entry_file}")
file(WRITE "${kyv_entry_file}" "${kyv_entry}")
# Readable by all, as the install gives its other files, whatever the umask.
file(CHMOD "${kyv_entry_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${kyv_entry_file}")

function(kyv_refresh_database tool folder)
  find_program(kyv_tool ${tool} NO_CACHE)
  if(NOT kyv_tool)
    message(STATUS "${tool} not found: ${folder} is not refreshed")
    return()
  endif()
  message(STATUS "Refreshing: ${folder}")
  execute_process(COMMAND "${kyv_tool}" "${folder}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "${tool} ${folder} failed (${status}): the desktop may not know the "
      "program until it is refreshed")
  endif()
endfunction()

if("$ENV{DESTDIR}" STREQUAL "")
  kyv_refresh_database(update-mime-database "${kyv_datadir}/mime")
  kyv_refresh_database(update-desktop-database "${kyv_datadir}/applications")
else()
  message(STATUS "Staged into DESTDIR: the package refreshes the desktop's databases")
endif()
