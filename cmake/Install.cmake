# What `cmake --install` puts where, and the Debian package built from it
# (`cpack -G DEB` in the build folder).
#
#   bin/                                programs (ZL_PROGRAMS that are built)
#   share/zlmcfg/device/                the sample device image
#   share/applications/                 the desktop entry
#   share/mime/packages/                the *.zcf type
#   share/metainfo/                     AppStream metainfo
#   share/icons/hicolor/*/apps/         the application icon
#   share/man/man1/                     a manual page per program
#   share/bash-completion/completions/  completion of zelmorctl
#   share/doc/zlmcfg/                   copyright and changelog
include(GNUInstallDirs)

set(ZL_APP_ID org.zelmor.zlmcfg)
set(ZL_RELEASE_DATE 2026-12-13)
# Who publishes the programs, set here once: the home page goes to the
# AppStream metainfo (its URL and screenshots) and the package's Homepage,
# the maintainer to the package, its copyright file and its changelog.
set(ZL_HOMEPAGE "https://zelmor.org/zlmcfg" CACHE STRING
    "Home page: the metainfo's URL and screenshots (HOMEPAGE/screenshots/NAME.png), the package's Homepage")
set(ZL_MAINTAINER "zlmcfg developers <zlmcfg@zelmor.org>" CACHE STRING
    "Maintainer of the package and holder of its copyright, as \"Name <address>\"")
set(ZL_LICENSE "proprietary" CACHE STRING "Short name of the license, for the package's copyright file")
set(ZL_LICENSE_TEXT "All rights reserved; no license to copy, change or pass on the programs is granted."
    CACHE STRING "The license's text (one paragraph), for the package's copyright file")

# Programs: a program is listed here once and installed when it is built
# (this file is included after every program target is defined); its manual
# page is its section in docs/manpages.md.
set(ZL_PROGRAMS zlmcfg zelmorctl zelmor)
foreach(program ${ZL_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Manual pages, written at build time from their one source.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
file(STRINGS ${CMAKE_SOURCE_DIR}/docs/manpages.md man_headings REGEX "^# [^ ]+ [0-9] -- ")
set(man_pages)
foreach(heading ${man_headings})
  string(REGEX REPLACE "^# ([^ ]+) ([0-9]) -- .*" "\\1.\\2" page ${heading})
  list(APPEND man_pages ${ZL_MAN_DIR}/${page})
endforeach()
add_custom_command(
  OUTPUT ${man_pages}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZL_MAN_DIR}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-manpages.py
          ${CMAKE_SOURCE_DIR}/docs/manpages.md ${ZL_MAN_DIR} ${PROJECT_VERSION}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/manpages.md ${CMAKE_SOURCE_DIR}/tools/make-manpages.py
  COMMENT "Writing the manual pages"
  VERBATIM)
# Installed compressed, as Debian's policy asks (gzip -n: no name or time in
# the header, so that the bytes do not change from build to build).
set(man_archives)
foreach(page ${man_pages})
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND gzip -9nf -k ${page}
    DEPENDS ${page}
    VERBATIM)
  list(APPEND man_archives ${page}.gz)
endforeach()
add_custom_target(zl_man ALL DEPENDS ${man_pages} ${man_archives})
install(FILES ${man_archives} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file (machine-readable, Debian's format) and the changelog,
# compressed, in the package's documentation folder.
set(ZL_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/data/package/copyright.in ${ZL_DOC_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/package/changelog.in ${ZL_DOC_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${ZL_DOC_DIR}/changelog.gz
  COMMAND gzip -9nf -k ${ZL_DOC_DIR}/changelog
  DEPENDS ${ZL_DOC_DIR}/changelog
  VERBATIM)
add_custom_target(zl_doc ALL DEPENDS ${ZL_DOC_DIR}/changelog.gz)
install(FILES ${ZL_DOC_DIR}/copyright ${ZL_DOC_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The sample device as the build stages it, language modules and icon
# library included; the editor finds it at <bin>/../share/zlmcfg/device.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/device/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zlmcfg/device)

set(desktop ${CMAKE_SOURCE_DIR}/data/desktop)
if(ZL_BUILD_UI)
  # A desktop entry per program with a window; its name is the program's
  # window class (see src/shell/ui/desktop_identity.h).
  install(FILES ${desktop}/${ZL_APP_ID}.desktop ${desktop}/org.zelmor.zelmor.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop}/${ZL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${ZL_APP_ID}.xml)
  configure_file(${desktop}/${ZL_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${ZL_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${ZL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${desktop}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
# The bash completion, written by zelmorctl from its command table.
set(ZL_COMPLETION ${CMAKE_BINARY_DIR}/completion/zelmorctl)
add_custom_command(
  OUTPUT ${ZL_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/completion
  COMMAND sh -c "\"$1\" --completion > \"$2\"" sh $<TARGET_FILE:zelmorctl> ${ZL_COMPLETION}
  DEPENDS zelmorctl
  COMMENT "Writing the bash completion of zelmorctl"
  VERBATIM)
add_custom_target(zl_completion ALL DEPENDS ${ZL_COMPLETION})
install(FILES ${ZL_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# A plain `cmake --install` registers the *.zcf type and the desktop entries
# with the databases under its prefix, as the package's triggers do when it
# is installed; a staged install (DESTDIR, or the package being built)
# leaves that to the system that unpacks it. The tools are used when they
# are there.
if(ZL_BUILD_UI)
  install(CODE "
    set(data \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\" AND NOT CMAKE_INSTALL_PREFIX MATCHES \"/_CPack_Packages/\")
      find_program(ZL_UPDATE_MIME update-mime-database)
      find_program(ZL_UPDATE_DESKTOP update-desktop-database)
      if(ZL_UPDATE_MIME)
        message(STATUS \"Registering the *.zcf type: \${data}/mime\")
        execute_process(COMMAND \${ZL_UPDATE_MIME} \"\${data}/mime\")
      endif()
      if(ZL_UPDATE_DESKTOP)
        message(STATUS \"Registering the desktop entries: \${data}/applications\")
        execute_process(COMMAND \${ZL_UPDATE_DESKTOP} \"\${data}/applications\")
      endif()
    endif()")
endif()

# The Debian package. Dependencies come from dpkg-shlibdeps (Debian's
# libqt6gui6 carries the X11 platform plugin itself), and Qt's own
# translations give the message boxes' buttons the editor's language.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zlmcfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration editor for the Zelmor start menu of a handheld")
set(CPACK_PACKAGE_DESCRIPTION
    "zlmcfg edits the configuration, menu files, task lists and registry values\nof the Zelmor start menu on a copy of the handheld's file system.\nzelmorctl, the same core without a window, inspects, converts and checks\nthese files; zelmor draws the menus as the handheld shows them.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zlmcfg)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The handheld's menu font: a metric-compatible Tahoma, which zelmor adds
# from where the package puts it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
