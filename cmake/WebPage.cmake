# The page (included by cmake/WraplineWeb.cmake): the SDL back ends on the
# page's canvas, the live session and the window's pointer and habits, linked
# into wrapline.js + .wasm, with the content packed into wrapline.data and
# the page's own files beside them in site/.

# The toolchain searches only below its roots: the prefix becomes one.
list(APPEND CMAKE_FIND_ROOT_PATH ${web_prefix})
list(APPEND CMAKE_PREFIX_PATH /)
# The prefix's SDL, never the toolchain's stand-in config (which asks for
# emscripten's downloaded SDL port).
foreach(pkg SDL2 SDL2_ttf SDL2_image)
  set(${pkg}_DIR ${web_prefix}/lib/cmake/${pkg} CACHE PATH "The prefix's ${pkg} config" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)

file(GLOB SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp)
add_library(wrapline_platform_sdl STATIC ${SDL_SOURCES})
target_include_directories(wrapline_platform_sdl PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(wrapline_platform_sdl PUBLIC wrapline_engine SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
  SDL2_image::SDL2_image-static)

wrapline_layer(app_session DIR app/session LAYERS app_scenario)
# The window's pointer, habits and frame readout; the desktop's frame loop, shots and
# display check stay out.
add_library(wrapline_app_window STATIC
  ${CMAKE_SOURCE_DIR}/src/app/window/window_pointer.cpp ${CMAKE_SOURCE_DIR}/src/app/window/window_habits.cpp
  ${CMAKE_SOURCE_DIR}/src/app/window/window_keys.cpp ${CMAKE_SOURCE_DIR}/src/app/window/window_state.cpp
  ${CMAKE_SOURCE_DIR}/src/app/window/atlas_file.cpp ${CMAKE_SOURCE_DIR}/src/app/window/frame_stats_overlay.cpp)
target_link_libraries(wrapline_app_window PUBLIC wrapline_app_session)

set(site ${CMAKE_BINARY_DIR}/site)
file(WRITE ${CMAKE_BINARY_DIR}/sdl-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_executable(wrapline-page ${app_web_root}/page_main.cpp)
set_target_properties(wrapline-page PROPERTIES OUTPUT_NAME wrapline SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_libraries(wrapline-page PRIVATE wrapline_app_window wrapline_platform_sdl)
target_link_options(wrapline-page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -sFETCH=1 -lidbfs.js -sTOTAL_STACK=1048576
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
  # SDL's own audio and timer code calls these from its JavaScript (a file:
  # their names begin with a dollar, which no shell line keeps).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-library-funcs.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")

# The page's own files, and the configuration the plugin bridge fetches.
set(page_files index.html manifest.webmanifest sw.js)
foreach(f ${page_files})
  add_custom_command(TARGET wrapline-page POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web_root}/page/${f} ${site}/${f})
endforeach()
add_custom_command(TARGET wrapline-page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/wrapline.svg ${site}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/content
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/remote-config.json ${site}/content/remote-config.json
  # The service worker's cache is named after the build: a new build replaces the old files.
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -P ${CMAKE_SOURCE_DIR}/cmake/WebStampBuild.cmake)
