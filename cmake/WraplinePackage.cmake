# Installing the game and packing it for Debian.
#   cmake --install build --prefix P   P/bin/wrapline, P/share/wrapline/ (content),
#                                      P/share/wrapline/java/ (the Java side's jar),
#                                      P/lib/wrapline/ (the video, window and HTTP modules),
#                                      a desktop entry and the icon
#   cpack -G DEB (in the build folder) the same as a Debian package under /usr
# The program finds its files relative to itself (platform/files/install_layout.h).
include(GNUInstallDirs)

# libjvm is not on the loader's path; Debian's JRE puts it here on every machine.
get_filename_component(WRAPLINE_JVM_LIBRARY_DIR "${JAVA_JVM_LIBRARY}" DIRECTORY)
set_target_properties(wrapline PROPERTIES INSTALL_RPATH "${WRAPLINE_JVM_LIBRARY_DIR}")

install(TARGETS wrapline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules (platform/modules/): loaded with the first video, to open a
# window or draw a shot, and with the first request; an install keeps them
# in lib/wrapline/.
install(TARGETS wrapline_video_module wrapline_window_module wrapline_http_module LIBRARY DESTINATION lib/wrapline)
# The sprites' SVG sources stay behind: the game reads the atlas made from them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wrapline PATTERN art EXCLUDE)
install(FILES ${WRAPLINE_JAVA_JAR} DESTINATION ${CMAKE_INSTALL_DATADIR}/wrapline/java)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wrapline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wrapline.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME wrapline)
set(CPACK_PACKAGE_VERSION "${WRAPLINE_VERSION}")
set(CPACK_PACKAGE_CONTACT "Wrapline developers <dev@wrapline.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Touch-screen rope puzzle: wrap the rope, reel the target in")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links (Bullet, Box2D, SDL2 and its ttf and
# image libraries, SQLite, libcurl, FFmpeg's) give the dependencies; libjvm
# comes with no package record, so the Java runtime is named by hand, as is
# the font the text is drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${WRAPLINE_JVM_LIBRARY_DIR}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "openjdk-17-jre-headless, fonts-dejavu-core")
include(CPack)
