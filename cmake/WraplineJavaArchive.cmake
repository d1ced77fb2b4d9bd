# The JVM's class-data archive of the Java side's jar (packaging/make-class-archive.sh):
# made beside the build tree's jar at build time, so the game's JVM maps the
# classes of its start instead of loading them. An install makes its own for
# the installed jar (an archive holds for one path), the Debian package in its
# postinst (cmake/WraplinePackage.cmake).
set(WRAPLINE_JAVA_ARCHIVE ${CMAKE_BINARY_DIR}/java/wrapline-java.jsa)
add_custom_command(OUTPUT ${WRAPLINE_JAVA_ARCHIVE}
  COMMAND sh ${CMAKE_SOURCE_DIR}/packaging/make-class-archive.sh ${Java_JAVA_EXECUTABLE} ${WRAPLINE_JAVA_JAR}
          ${WRAPLINE_JAVA_ARCHIVE} ${CMAKE_SOURCE_DIR}/content/remote-config.json
  DEPENDS wrapline_java_jar ${WRAPLINE_JAVA_JAR} ${CMAKE_SOURCE_DIR}/packaging/make-class-archive.sh
  COMMENT "Making the JVM's class-data archive of wrapline-java.jar"
  VERBATIM)
add_custom_target(wrapline_java_archive ALL DEPENDS ${WRAPLINE_JAVA_ARCHIVE})
