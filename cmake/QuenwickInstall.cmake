# What `cmake --install` puts under the prefix, laid out as the XDG and
# Debian conventions want it, and the Debian package CPack makes of it:
#   bin/quenwick                                    the program
#   share/quenwick/                                 its assets (found from the program)
#   share/applications/<id>.desktop                 the menu entry
#   share/metainfo/<id>.metainfo.xml                what software centres show
#   share/icons/hicolor/<size>/apps/<id>.png|.svg   the icon in the theme's sizes
#   share/man/man6/quenwick.6.gz                    the manual, from the --help texts
set(desktop_source ${PROJECT_SOURCE_DIR}/assets/desktop)
set(desktop_build ${CMAKE_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${desktop_build})

install(TARGETS quenwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUENWICK_BUILT_ASSETS}/ DESTINATION ${QUENWICK_INSTALL_DATA_DIR})

install(FILES ${desktop_source}/${QUENWICK_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop_source}/${QUENWICK_DESKTOP_ID}.metainfo.xml.in
  ${desktop_build}/${QUENWICK_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_build}/${QUENWICK_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(icon_source ${desktop_source}/${QUENWICK_DESKTOP_ID}.svg)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_source} DESTINATION ${icon_theme}/scalable/apps)
set(desktop_outputs "")
find_program(QUENWICK_ICON_RSVG_CONVERT rsvg-convert)
if(QUENWICK_ICON_RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(png ${desktop_build}/icons/${size}x${size}/${QUENWICK_DESKTOP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_build}/icons/${size}x${size}
      COMMAND ${QUENWICK_ICON_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_source}
      DEPENDS ${icon_source}
      COMMENT "Painting the ${size}x${size} icon"
      VERBATIM)
    list(APPEND desktop_outputs ${png})
    install(FILES ${png} DESTINATION ${icon_theme}/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (package librsvg2-bin): only the scalable icon is installed")
endif()

set(man_page ${desktop_build}/quenwick.6.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:quenwick> -DOUTPUT=${man_page} -DVERSION=${PROJECT_VERSION}
    -P ${PROJECT_SOURCE_DIR}/cmake/QuenwickManPage.cmake
  DEPENDS quenwick ${PROJECT_SOURCE_DIR}/cmake/QuenwickManPage.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
list(APPEND desktop_outputs ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
add_custom_target(quenwick_desktop ALL DEPENDS ${desktop_outputs})

# The Debian package. Its dependencies are read from the shared libraries the
# program links (dpkg-shlibdeps), so they match the build machine's release.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "narrative card game and its story tools")
set(CPACK_PACKAGE_DESCRIPTION "Quenwick is a single-player narrative card game: the player follows a hero
through a story of events told in cards, with excursions, battles, a card
game, a travel map, chapter ends and several finals. The same program
carries the tools story writers use to check their story folders.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(QUENWICK_PACKAGE_MAINTAINER "Quenwick developers <developers@quenwick.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENWICK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
