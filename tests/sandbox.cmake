# Run by ctest before the suites: empties SANDBOX, then makes FOLDERS (the
# temporary, home and settings folders of every suite, separated by "|").
# SANDBOX itself stays, so that an account that owns it but not the folder
# above it (as in CI's run as an ordinary account) can empty it.
file(GLOB entries LIST_DIRECTORIES true ${SANDBOX}/* ${SANDBOX}/.*)
foreach(entry ${entries})
  get_filename_component(name ${entry} NAME)
  if(NOT name STREQUAL "." AND NOT name STREQUAL "..")
    file(REMOVE_RECURSE ${entry})
  endif()
endforeach()
string(REPLACE "|" ";" folders "${FOLDERS}")
foreach(folder ${folders})
  file(MAKE_DIRECTORY ${folder})
endforeach()
