# The web build (emscripten; scripts/web.sh makes the prefix of libraries):
# the same engine and game layers, with the platform's web variants from
# src/platform/web/ in place of the desktop's threads, sockets, JVM and
# loadable modules. Two programs:
#   wrapline-scenarios.js  the headless scenario runner, for Node
#   site/                  the page: wrapline.js + .wasm + .data, manifest, service worker
# docs/web.md says what differs and why.

set(WRAPLINE_WEB_PREFIX "" CACHE PATH "The wasm prefix the libraries were installed into")
if(NOT WRAPLINE_WEB_PREFIX OR NOT EXISTS "${WRAPLINE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "WRAPLINE_WEB=ON needs WRAPLINE_WEB_PREFIX (run scripts/web.sh)")
endif()
set(WRAPLINE_PCH OFF CACHE BOOL "" FORCE)
set(web_root ${CMAKE_SOURCE_DIR}/src/platform/web)
set(app_web_root ${CMAKE_SOURCE_DIR}/src/app/web)
set(web_prefix ${WRAPLINE_WEB_PREFIX})

# This toolchain's libc++ lacks a few C++20 pieces; compat/ stands in for them.
add_compile_options(-isystem ${web_root}/compat -Wno-deprecated-experimental-coroutine -fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The libraries of the prefix, under the names the layers link.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_prefix}/include)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${web_prefix}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_prefix}/include)
add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION ${web_prefix}/lib/libbox2d.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_prefix}/include)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${web_prefix}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${web_prefix}/lib/libBulletDynamics.a
  ${web_prefix}/lib/libBulletCollision.a ${web_prefix}/lib/libLinearMath.a)

include(cmake/WraplineSources.cmake)
include(cmake/WraplineLayers.cmake)
include(cmake/WraplineBuildSettings.cmake)
include(cmake/WraplinePrecompiled.cmake)

wrapline_build_setting(PACKAGE_ID "com.wrapline.game" "The app's package identifier")
wrapline_build_setting(VERSION "1.0" "The app's version text")
wrapline_build_setting(PUSH_APP_ID "5e1d0c2a-7b3f-4c8e-9a61-2f4d8b0e7c13" "The app's id at the push service (a GUID)")
wrapline_build_setting(PROMO_BASE_URL "content://promo/" "Where the promotion feed and videos come from, ending in a slash")

# wrapline_web_variant(LAYER REMOVE file... ADD file...): a layer's files
# that the web build replaces by its own (paths relative to src/).
function(wrapline_web_variant layer)
  cmake_parse_arguments(ARG "" "" "REMOVE;ADD" ${ARGN})
  get_target_property(sources wrapline_${layer} SOURCES)
  foreach(f ${ARG_REMOVE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${f})
  endforeach()
  foreach(f ${ARG_ADD})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/src/${f})
  endforeach()
  set_property(TARGET wrapline_${layer} PROPERTY SOURCES ${sources})
endfunction()

# The engine and the game, as the desktop builds them.
include(cmake/WraplineEngineLayers.cmake)

wrapline_layer(platform_files DIR platform/files LAYERS engine)
wrapline_layer(simulated_ads  DIR platform/simulated_ads LAYERS engine)
# The simulated SDKs answer from the main thread: the page has one thread.
wrapline_web_variant(simulated_ads REMOVE platform/simulated_ads/sdk_thread.cpp
  ADD platform/web/sdk_thread_main.cpp)
# A video plays on the main thread, its pictures from the browser's decoder.
wrapline_web_variant(video REMOVE engine/video/video_stream.cpp ADD platform/web/video_stream_main.cpp)
# The browser's services (fetch, window.open, video, the page's frame loop).
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${web_root}/*.cpp)
list(REMOVE_ITEM WEB_PLATFORM_SOURCES ${web_root}/sdk_thread_main.cpp ${web_root}/video_stream_main.cpp)
# content://promo/ is read as the desktop's client reads it.
add_library(wrapline_platform_web STATIC ${WEB_PLATFORM_SOURCES}
  ${CMAKE_SOURCE_DIR}/src/platform/http/content_address.cpp ${CMAKE_SOURCE_DIR}/src/platform/http/body_sink.cpp)
target_include_directories(wrapline_platform_web PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(wrapline_platform_web PUBLIC wrapline_engine)
get_target_property(engine_prefixes wrapline_engine WRAPLINE_INCLUDE_PREFIXES)
set_property(TARGET wrapline_platform_web PROPERTY WRAPLINE_INCLUDE_PREFIXES platform/web/ ${engine_prefixes})

include(cmake/WraplineGameLayers.cmake)

# The app's services and scenario runner, on the web's stage.
add_library(wrapline_app_services STATIC ${app_web_root}/app_services_web.cpp)
target_link_libraries(wrapline_app_services PUBLIC wrapline_game wrapline_platform_files wrapline_simulated_ads
  wrapline_platform_web)
# The desktop's files in the same folders keep the desktop's include rules.
set(services_prefixes app/services/ platform/desktop/ platform/java/ platform/modules/ platform/module_api/)
foreach(dep wrapline_game wrapline_platform_files wrapline_simulated_ads wrapline_platform_web)
  get_target_property(dep_prefixes ${dep} WRAPLINE_INCLUDE_PREFIXES)
  list(APPEND services_prefixes ${dep_prefixes})
endforeach()
list(REMOVE_DUPLICATES services_prefixes)
set_property(TARGET wrapline_app_services PROPERTY WRAPLINE_INCLUDE_PREFIXES ${services_prefixes})
wrapline_layer(app_scenario DIR app/scenario LAYERS app_services)
wrapline_web_variant(app_scenario
  REMOVE app/scenario/java_start.cpp app/scenario/scenario_server.cpp app/scenario/local_http_server.cpp
         app/scenario/closed_port.cpp
  ADD app/web/scenario_stage_web.cpp app/web/web_plugin_host.cpp)
include(cmake/WebPage.cmake)

# The headless scenario runner under Node: the host's files as they are.
add_executable(wrapline-scenarios ${app_web_root}/web_scenario_main.cpp)
target_link_libraries(wrapline-scenarios PRIVATE wrapline_app_scenario)
target_link_options(wrapline-scenarios PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)

include(cmake/WebTests.cmake OPTIONAL)
