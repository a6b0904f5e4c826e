# Makes the ZIP for the tablet, the same bytes from the same sources on any machine: the files
# copied into one folder of a fresh staging tree, each dated SOURCE_DATE_EPOCH (else the commit's
# time, else 1980-01-01), and zipped in a fixed order without owners, permissions or the system's
# extra time stamps, in UTC. Run by the `package` target with -D for the variables below.
#
#   STAGE  a scratch folder     NAME  the archive's folder and file name
#   FILES  the files, ;-list    ZIP   the archive to make
#   SOURCE_DIR  the project, for the commit's time
foreach(variable STAGE NAME FILES ZIP SOURCE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_zip.cmake: ${variable} is not set")
  endif()
endforeach()

find_program(TC_ZIP zip)
find_program(TC_TOUCH touch)
if(NOT TC_ZIP OR NOT TC_TOUCH)
  message(FATAL_ERROR "make_zip.cmake: zip and touch are needed (tools/install-deps windows)")
endif()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  execute_process(COMMAND git -C "${SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_status)
  if(NOT git_status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 315532800)  # 1980-01-01, the first time a ZIP entry can hold
  endif()
endif()

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}/${NAME}")
set(entries "")
foreach(file IN LISTS FILES)
  get_filename_component(base "${file}" NAME)
  # One mode for every file: the builder's umask is not the archive's business.
  file(COPY "${file}" DESTINATION "${STAGE}/${NAME}"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND entries "${NAME}/${base}")
endforeach()
list(SORT entries)
execute_process(COMMAND ${TC_TOUCH} -h -d "@${epoch}" "${STAGE}/${NAME}" ${entries}
  WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_zip.cmake: the files could not be dated")
endif()
file(REMOVE "${ZIP}")
get_filename_component(zip_folder "${ZIP}" DIRECTORY)
file(MAKE_DIRECTORY "${zip_folder}")
# -X: no owners or extra time stamps; -D: no folder entries; the DOS times are written in UTC.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${TC_ZIP} -q -X -D -9 "${ZIP}" ${entries}
  WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_zip.cmake: zip failed")
endif()
