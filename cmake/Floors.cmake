# One library per folder under src/, linked in the one direction of the
# floors (ZL_FLOORS, from the bottom up): zl_<folder> holds the folder's core,
# zl_<folder>_ui its widgets. A library may link the libraries of its own
# folder and of the floors below it, never one above or beside it, and a
# core library never links a ui library; zl_check_floor_links, run once every
# library is defined, refuses the configuration otherwise.

# The floor number of each folder, as ZL_FLOOR_<folder>.
set(zl_floor_number 0)
foreach(floor ${ZL_FLOORS})
  string(REPLACE "," ";" folders "${floor}")
  foreach(folder ${folders})
    set(ZL_FLOOR_${folder} ${zl_floor_number})
  endforeach()
  math(EXPR zl_floor_number "${zl_floor_number} + 1")
endforeach()

# zl_floor_library(FOLDER [UI] [USES LIB...]): the library of src/FOLDER
# (with UI, of src/FOLDER/ui), linked publicly to the libraries it uses.
function(zl_floor_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "UI" "" "USES")
  if(NOT DEFINED ZL_FLOOR_${folder})
    message(FATAL_ERROR "src/${folder} stands on no floor: add it to ZL_FLOORS")
  endif()
  if(arg_UI)
    set(name zl_${folder}_ui)
    file(GLOB sources CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${folder}/ui/*.cpp
      ${CMAKE_SOURCE_DIR}/src/${folder}/ui/*.h
      ${CMAKE_SOURCE_DIR}/src/${folder}/ui/*.qrc)
  else()
    set(name zl_${folder})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES ZL_FOLDER ${folder} ZL_UI "${arg_UI}")
  if(arg_UI)
    target_link_libraries(${name} PUBLIC zl_${folder} Qt6::Widgets)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  endif()
  target_link_libraries(${name} PUBLIC ${arg_USES})
  set_property(GLOBAL APPEND PROPERTY ZL_FLOOR_LIBRARIES ${name})
endfunction()

# Refuses a link that runs up or sideways, or from a core library to a ui one.
function(zl_check_floor_links)
  get_property(libraries GLOBAL PROPERTY ZL_FLOOR_LIBRARIES)
  foreach(library ${libraries})
    get_target_property(folder ${library} ZL_FOLDER)
    get_target_property(ui ${library} ZL_UI)
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(link ${links})
      if(NOT TARGET ${link})
        continue()
      endif()
      get_target_property(other ${link} ZL_FOLDER)
      if(NOT other)
        continue()
      endif()
      get_target_property(other_ui ${link} ZL_UI)
      if(ZL_FLOOR_${other} GREATER ZL_FLOOR_${folder}
         OR (ZL_FLOOR_${other} EQUAL ZL_FLOOR_${folder} AND NOT other STREQUAL folder))
        message(FATAL_ERROR "${library} may not link ${link}: src/${other} stands above or beside src/${folder}")
      endif()
      if(other_ui AND NOT ui)
        message(FATAL_ERROR "${library} may not link ${link}: a core library links no ui library")
      endif()
    endforeach()
  endforeach()
endfunction()
