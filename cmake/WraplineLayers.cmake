# wrapline_layer(NAME DIR dir [FLAT] [LAYERS layer...] [LINKS target...])
# One static library per folder of src/. A layer's files may include headers of
# its own folder and of the layers it names (and theirs, transitively); any
# other project header fails the build before the layer compiles.
#   DIR     the folder, relative to src/ ("engine/core"); FLAT takes only the
#           files directly in it (the engine's own root, src/ itself)
#   LAYERS  the layers below it, by NAME
#   LINKS   outside libraries
function(wrapline_layer name)
  cmake_parse_arguments(ARG "FLAT" "DIR" "LAYERS;LINKS" ${ARGN})
  set(root ${CMAKE_SOURCE_DIR}/src)
  set(folder ${root}/${ARG_DIR})
  if(ARG_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    set(recurse OFF)
    # Only the layer's own files, not the folders beside them.
    set(own_prefixes "")
    foreach(f ${files})
      file(RELATIVE_PATH rel ${root} ${f})
      list(APPEND own_prefixes ${rel})
    endforeach()
  else()
    set(own_prefixes "${ARG_DIR}/")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    set(recurse ON)
  endif()

  set(target wrapline_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    wrapline_precompile(${target} KIND sources)
    target_compile_options(${target} PRIVATE ${WRAPLINE_FUZZ_COVERAGE})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)  # headers only
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  set(deps "")
  foreach(layer ${ARG_LAYERS})
    list(APPEND deps wrapline_${layer})
  endforeach()
  target_link_libraries(${target} ${scope} ${deps} ${ARG_LINKS})

  # What this layer may include: its own folder and everything its layers may.
  set(prefixes ${own_prefixes})
  foreach(dep ${deps})
    get_target_property(dep_prefixes ${dep} WRAPLINE_INCLUDE_PREFIXES)
    list(APPEND prefixes ${dep_prefixes})
  endforeach()
  list(REMOVE_DUPLICATES prefixes)
  set_property(TARGET ${target} PROPERTY WRAPLINE_INCLUDE_PREFIXES ${prefixes})

  string(REPLACE ";" "|" allowed "${prefixes}")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DROOT=${root} -DDIRS=${ARG_DIR} -DRECURSE=${recurse}
            "-DALLOWED=${allowed}" -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of layer ${name}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
