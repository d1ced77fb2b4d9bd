# Installing the game and packing it for Debian.
#   cmake --install build --prefix P   P/bin/wrapline, P/share/wrapline/ (content),
#                                      P/share/wrapline/java/ (the Java side's jar and
#                                      the JVM's class-data archive made for it),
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
# The JVM's class-data archive beside the jar (cmake/WraplineJavaArchive.cmake).
# One holds for one jar path, so the build tree's is not shipped: an install
# straight into its prefix makes its own here; a staged one (DESTDIR, or
# cpack's staging folder) leaves it to the package's postinst, with the tool
# installed for it.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/make-class-archive.sh DESTINATION lib/wrapline)
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\" AND NOT CMAKE_INSTALL_PREFIX MATCHES \"/_CPack_Packages/\")
    set(java_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/wrapline/java\")
    message(STATUS \"Making the class-data archive: \${java_dir}/wrapline-java.jsa\")
    execute_process(COMMAND sh \"${CMAKE_SOURCE_DIR}/packaging/make-class-archive.sh\" \"${Java_JAVA_EXECUTABLE}\"
                    \"\${java_dir}/wrapline-java.jar\" \"\${java_dir}/wrapline-java.jsa\"
                    \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/wrapline/remote-config.json\"
                    RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      message(WARNING \"no class-data archive made: the game starts without it\")
    endif()
  endif()")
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
# postinst makes the class-data archive for the installed jar, again when the
# JVM is upgraded (a trigger on its folder); prerm removes it.
set(WRAPLINE_INSTALLED_ARCHIVE_TOOL "sh ${CPACK_PACKAGING_INSTALL_PREFIX}/lib/wrapline/make-class-archive.sh")
set(WRAPLINE_INSTALLED_JAVA "${Java_JAVA_EXECUTABLE}")
set(WRAPLINE_INSTALLED_JAR "${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/wrapline/java/wrapline-java.jar")
set(WRAPLINE_INSTALLED_ARCHIVE "${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/wrapline/java/wrapline-java.jsa")
set(WRAPLINE_INSTALLED_CONFIG "${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/wrapline/remote-config.json")
foreach(script postinst prerm triggers)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/${script}.in ${CMAKE_BINARY_DIR}/debian/${script} @ONLY)
endforeach()
file(CHMOD ${CMAKE_BINARY_DIR}/debian/postinst ${CMAKE_BINARY_DIR}/debian/prerm
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    "${CMAKE_BINARY_DIR}/debian/postinst;${CMAKE_BINARY_DIR}/debian/prerm;${CMAKE_BINARY_DIR}/debian/triggers")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
