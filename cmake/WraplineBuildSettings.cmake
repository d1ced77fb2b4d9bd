# wrapline_build_setting(NAME DEFAULT DOC)
# One text fixed when the game is built: the cache variable WRAPLINE_<NAME>
# (set with -DWRAPLINE_<NAME>=...), read by the code as
# wrapline::build_settings::<name in lower case> from "engine/build_settings.h".
# A new setting is one more call of this function.
function(wrapline_build_setting name default doc)
  set(WRAPLINE_${name} "${default}" CACHE STRING "${doc}")
  set(value "$CACHE{WRAPLINE_${name}}")
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(TOLOWER "${name}" member)
  set_property(GLOBAL APPEND_STRING PROPERTY WRAPLINE_BUILD_SETTING_LINES
    "// ${doc}\ninline constexpr std::string_view ${member} = \"${value}\";\n")
  # The same literal for the tests that check the value reaches the code.
  set_property(GLOBAL APPEND PROPERTY WRAPLINE_BUILD_SETTING_DEFINITIONS
    "WRAPLINE_CONFIGURED_${name}=\"${value}\"")
endfunction()

# wrapline_write_build_settings(TARGET)
# Writes the header of every setting declared so far into the build folder and
# puts it on TARGET's include path (and so on that of every layer above it).
function(wrapline_write_build_settings target)
  get_property(WRAPLINE_BUILD_SETTING_LINES GLOBAL PROPERTY WRAPLINE_BUILD_SETTING_LINES)
  set(dir ${CMAKE_BINARY_DIR}/generated)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${dir}/engine/build_settings.h @ONLY)
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
