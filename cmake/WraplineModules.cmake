# wrapline_module(NAME SOURCES file... [LINKS target...])
# The loadable module libwrapline_NAME.so (target wrapline_NAME_module), built
# from SOURCES alone: it sees the engine's and the module API's headers but
# links none of the game's libraries, and every symbol it needs must come
# from LINKS or the system (--no-undefined), so nothing is left to resolve
# against the program at dlopen. Only its C entry is exported.
function(wrapline_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(target wrapline_${name}_module)
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME wrapline_${name}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:wrapline_engine,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:wrapline_engine,INTERFACE_COMPILE_DEFINITIONS>)
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  # clang leaves a shared object's sanitizer runtime to the program that loads it.
  if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (WRAPLINE_SANITIZE OR WRAPLINE_TSAN OR WRAPLINE_FUZZ)))
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()
