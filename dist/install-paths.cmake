# Run by "cmake --install" before any file is copied. The install code before sets
# KYV_DESKTOP_TEMPLATE, KYV_PROGRAM_NAME, KYV_EXECUTABLE_NAME, and KYV_BINDIR and KYV_DATADIR
# as the project gives them (relative to the prefix, or absolute); this turns them into the
# paths install-desktop.cmake writes the desktop entry with, and refuses a prefix that the
# entry or CMake cannot carry before the prefix holds half an install.

# CMake's file commands read a backslash as a folder separator: an install into a\b makes
# a/b/bin, then fails on a\b/bin, which it never made. Refused while nothing is made yet.
foreach(kyv_path IN ITEMS "${CMAKE_INSTALL_PREFIX}" "${KYV_BINDIR}" "${KYV_DATADIR}"
    "$ENV{DESTDIR}")
  if(kyv_path MATCHES [[\\]])
    message(FATAL_ERROR "CMake cannot install into ${kyv_path}: its file commands read a "
      "backslash as a folder separator. Install into a path without one.")
  endif()
endforeach()

# A relative prefix is taken from the working folder, as the install takes it.
get_filename_component(kyv_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
cmake_path(ABSOLUTE_PATH KYV_BINDIR BASE_DIRECTORY "${kyv_prefix}" NORMALIZE
  OUTPUT_VARIABLE kyv_bindir)
cmake_path(ABSOLUTE_PATH KYV_DATADIR BASE_DIRECTORY "${kyv_prefix}" NORMALIZE
  OUTPUT_VARIABLE kyv_datadir)

# A path the entry cannot carry is refused rather than written into an entry the desktop
# ignores: a line break ends the entry's line, and GLib loads no entry whose program path holds
# a % (even doubled, as the entry escapes it).
set(KYV_EXECUTABLE_PATH "${kyv_bindir}/${KYV_EXECUTABLE_NAME}")
if(KYV_EXECUTABLE_PATH MATCHES "\n")
  message(FATAL_ERROR "The desktop entry cannot start ${KYV_EXECUTABLE_PATH}: a desktop "
    "entry cannot hold a path with a line break. Install into a prefix without one.")
endif()
if(KYV_EXECUTABLE_PATH MATCHES "%")
  message(FATAL_ERROR "The desktop entry cannot start ${KYV_EXECUTABLE_PATH}: the desktop "
    "does not load an entry whose program path has a %. Install into a prefix without one.")
endif()

