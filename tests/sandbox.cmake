# Run by ctest before the suites: empties SANDBOX, then makes FOLDERS (the
# temporary, home and settings folders of every suite, separated by "|").
file(REMOVE_RECURSE ${SANDBOX})
string(REPLACE "|" ";" folders "${FOLDERS}")
foreach(folder ${folders})
  file(MAKE_DIRECTORY ${folder})
endforeach()
