# The rooms of the house: each folder is one target, and its headers are reached only through an
# include root of that target's own in the build tree (rooms/<target>/<folder> links to the
# folder). A target sees the roots of what it links and nothing else, so an include that runs
# back up to a room it does not link is not found and the file does not compile.
set(TC_ROOMS_DIR ${CMAKE_BINARY_DIR}/rooms)

# tc_room_headers(TARGET PATH...): each PATH below the source root (a folder or one header) is
# included as "PATH/..." by TARGET and by every target that links it.
function(tc_room_headers target)
  set(root ${TC_ROOMS_DIR}/${target})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    # A folder once given whole and now header by header: its old link would lead into the
    # sources.
    if(IS_SYMLINK ${parent})
      file(REMOVE ${parent})
    endif()
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${path})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# tc_room_private_headers(TARGET FOLDER): a room whose headers are not all for others. Its public
# ones are given to tc_room_headers one by one; its own sources see the whole of FOLDER through an
# include root of their own, rooms/<TARGET>.inside/, which nothing that links TARGET sees, so an
# include of a private header from outside is not found. The room's own tests, which set up its
# insides directly, link TARGET_inside.
function(tc_room_private_headers target folder)
  set(root ${TC_ROOMS_DIR}/${target}.inside)
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PRIVATE ${root})
  add_library(${target}_inside INTERFACE)
  target_include_directories(${target}_inside INTERFACE ${root})
  target_link_libraries(${target}_inside INTERFACE ${target})
endfunction()

# tc_core_room(TARGET FOLDER SOURCES src... LINKS room...): a room of the platform-free core, an
# object library whose objects go into tc_core. It links only the rooms below it.
function(tc_core_room target folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${target} OBJECT ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE ${TC_WARNINGS} -fno-exceptions)
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
  tc_room_headers(${target} ${folder})
endfunction()
