# cmake -DFROM=FOLDER -DLINK=PATH -P link_lessons.cmake
# Makes PATH a symbolic link to the demo lessons folder FROM that another
# build has made, in place of whatever lies at PATH (a folder this build
# made itself before, an older link).
if(NOT EXISTS "${FROM}/revision.txt" OR NOT IS_DIRECTORY "${FROM}/i18n")
  message(FATAL_ERROR "${FROM} holds no demo lessons: build the tree that makes them first")
endif()
if(IS_SYMLINK "${LINK}")
  file(READ_SYMLINK "${LINK}" current)
  if(current STREQUAL FROM)
    return()
  endif()
  file(REMOVE "${LINK}")
elseif(EXISTS "${LINK}")
  file(REMOVE_RECURSE "${LINK}")
endif()
get_filename_component(parent "${LINK}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
file(CREATE_LINK "${FROM}" "${LINK}" SYMBOLIC)
