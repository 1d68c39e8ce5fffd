# The includes between the folders of src/ against the floor table that
# src/CMakeLists.txt writes ("folder: the folders it calls", one per line):
# the table must have no cycle, and a file may include only its own folder
# and the folders its folder reaches through the table. Folders outside the
# table (standalone utilities) are not checked.
#
#   cmake -DSOURCE=<src dir> -DTABLE=<floors.txt> -P floors_check.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${TABLE} rows)
set(folders "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([a-z_]+):(.*)$" _ "${row}")
  set(folder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" calls)
  separate_arguments(calls UNIX_COMMAND "${calls}")
  list(APPEND folders ${folder})
  set(calls_${folder} ${calls})
endforeach()

# reach_<folder>: every folder below it, found depth first; a folder met again
# on the path it is being reached from closes a cycle.
set(failures "")
function(reach folder path)
  if(DEFINED reach_${folder})
    return()
  endif()
  set(below "")
  set(on_path ${path} ${folder})
  foreach(callee IN LISTS calls_${folder})
    if(callee IN_LIST on_path)
      list(JOIN on_path " -> " shown)
      set(failures "${failures}cycle: ${shown} -> ${callee}\n" PARENT_SCOPE)
      set(reach_${folder} "" PARENT_SCOPE)
      return()
    endif()
    reach(${callee} "${on_path}")
    set(failures "${failures}" PARENT_SCOPE)
    list(APPEND below ${callee} ${reach_${callee}})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(reach_${folder} "${below}" PARENT_SCOPE)
  # Reached folders of the callees, for the callers up the path.
  foreach(callee IN LISTS calls_${folder})
    set(reach_${callee} "${reach_${callee}}" PARENT_SCOPE)
  endforeach()
endfunction()

foreach(folder IN LISTS folders)
  reach(${folder} "")
endforeach()

foreach(folder IN LISTS folders)
  file(GLOB sources ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([a-z_]+)/" _ "${line}")
      set(target ${CMAKE_MATCH_1})
      if(target STREQUAL folder OR NOT target IN_LIST folders)
        continue()
      endif()
      if(NOT target IN_LIST reach_${folder})
        file(RELATIVE_PATH shown ${SOURCE} ${source})
        string(APPEND failures "${shown}: includes ${target}/, which ${folder}/ does not call\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "floors:\n${failures}")
endif()
message(STATUS "floors: no include runs up, no cycle")
