# The install (cmake --install, DESTDIR) and the Debian package (cpack -G DEB): the program in bin,
# its worker module under the library folder, and what the desktop needs: a menu entry, the icon at
# every size it is painted, AppStream data and a screenshot of the main screen. The icons and the
# screenshot are painted at build time by our own art code (tools/desktop_art).
include(GNUInstallDirs)

# The desktop entry's id, also the icon's name and the AppStream id: reverse DNS of our own name.
set(PONDREL_APP_ID org.pondrel.Pondrel)
# The window's class (X11's WM_CLASS), which is also its title; the entry's StartupWMClass.
set(PONDREL_WINDOW_CLASS Pondrel)
set(PONDREL_PACKAGE_MAINTAINER "The Pondrel developers <developers@pondrel.org>" CACHE STRING
  "The Debian package's maintainer, as Name <address>")

# The worker module's folder; the program finds it relative to its own folder, so that an install
# moved elsewhere (or staged under DESTDIR) still works.
set(PONDREL_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pondrel)
file(RELATIVE_PATH PONDREL_MODULE_FOLDER_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${PONDREL_MODULE_INSTALL_DIR})
if(IS_ABSOLUTE ${CMAKE_INSTALL_BINDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  message(WARNING "An absolute bin or library folder ties the installed program to its prefix")
endif()
target_compile_definitions(pondrel PRIVATE PONDREL_APP_ID="${PONDREL_APP_ID}"
  PONDREL_MODULE_FOLDER_FROM_BIN="${PONDREL_MODULE_FOLDER_FROM_BIN}")

# --- what the desktop shows, made in <build>/desktop/ ---
set(DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
configure_file(data/pondrel.desktop.in ${DESKTOP_OUT}/${PONDREL_APP_ID}.desktop @ONLY)
configure_file(data/pondrel.metainfo.xml.in ${DESKTOP_OUT}/${PONDREL_APP_ID}.metainfo.xml @ONLY)
configure_file(data/changelog.in ${DESKTOP_OUT}/changelog @ONLY)

add_executable(pondrel_desktop_art tools/desktop_art/main.cpp)
target_link_libraries(pondrel_desktop_art PRIVATE application platform_sdl)
set_target_properties(pondrel_desktop_art PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
# The tool writes icons/hicolor/<n>x<n>/apps/ and screenshots/main.png; the stamp tells the build
# that they are current.
add_custom_command(OUTPUT ${DESKTOP_OUT}/art.stamp
  COMMAND pondrel_desktop_art ${DESKTOP_OUT} ${PONDREL_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${DESKTOP_OUT}/art.stamp
  DEPENDS pondrel_desktop_art
  COMMENT "Painting the program's icons and the main screen's screenshot"
  VERBATIM)
# Debian's documentation folder holds the changelog compressed, reproducibly (no name, no time).
add_custom_command(OUTPUT ${DESKTOP_OUT}/changelog.gz
  COMMAND gzip -9 -n -k -f ${DESKTOP_OUT}/changelog
  DEPENDS ${DESKTOP_OUT}/changelog
  VERBATIM)
add_custom_target(desktop_files ALL DEPENDS ${DESKTOP_OUT}/art.stamp ${DESKTOP_OUT}/changelog.gz)

# --- the install ---
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS pondrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vc_worker_module LIBRARY DESTINATION ${PONDREL_MODULE_INSTALL_DIR}/zorvel/workers)
install(FILES ${DESKTOP_OUT}/${PONDREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_OUT}/${PONDREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${DESKTOP_OUT}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${DESKTOP_OUT}/screenshots/main.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pondrel/screenshots)
install(FILES data/copyright ${DESKTOP_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pondrel)

# --- the Debian package: the installed tree under /usr ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pondrel)
set(CPACK_PACKAGE_VENDOR "The Pondrel developers")
set(CPACK_PACKAGE_CONTACT ${PONDREL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic trainer for children, answered by hand")
# The long description in lines that fit a terminal, as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Pondrel is an arithmetic trainer for children, for numbers up to 100, made"
  "for touch screens. The child picks one of twelve task types and answers a"
  "series of tasks by writing each number with a finger or the mouse; the"
  "program's own handwriting recognizer reads it, with no network."
  "."
  "A series passed within its mistake limit earns up to three stars, and two"
  "levels of a small sling-shot game put a bird into the sling for each right"
  "answer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from dpkg-shlibdeps; the fonts, which the program opens by path, are
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
# The package and its staging folder: <build>/package/.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
