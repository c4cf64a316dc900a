# Packages, included by CMakeLists.txt: `cpack` in the build folder writes a .tar.gz of the programs,
# their manual pages, the licence and the README, and a .deb of the same.
# Debian has a package called "filters" already, hence the longer name.
set(CPACK_PACKAGE_NAME case-filters)
# The .deb names its maintainer: by default the one that Debian's own tools
# (dch) take from the environment. Without one, cpack writes the tarball alone
# and says why: lintian rejects a .deb whose maintainer is a placeholder such
# as filters@localhost.
set(maintainer "")
if("$ENV{DEBEMAIL}" MATCHES "<")
  set(maintainer "$ENV{DEBEMAIL}")
elseif(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(CPACK_PACKAGE_CONTACT "${maintainer}" CACHE STRING
  "The .deb's maintainer, as \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL)")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "filters that answer test cases from standard input")
# The programs, each with the words of its manual page's NAME section.
set(about "")
foreach(name IN LISTS programs)
  file(STRINGS ${name}/${name}.1 line REGEX "^${name} \\\\- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^${name} \\\\- " "" line "${line}")
  list(APPEND about "${name} (${line})")
endforeach()
list(POP_BACK about last)
string(JOIN ", " about ${about})
string(APPEND about " and ${last}")
string(APPEND about ". Each reads test cases on standard input and writes "
  "one exact answer per case on standard output.")
# In lines of 76 bytes at most, as Debian's control files want them.
string(REPLACE " " ";" words "${about}")
set(CPACK_PACKAGE_DESCRIPTION "")
set(line "")
foreach(word IN LISTS words)
  string(LENGTH "${line} ${word}" length)
  if(line AND length GREATER 76)
    string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}\n")
    set(line "${word}")
  elseif(line)
    string(APPEND line " ${word}")
  else()
    set(line "${word}")
  endif()
endforeach()
string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)
set(no_deb "")
find_program(DPKG dpkg)
if(NOT DPKG)
  set(no_deb "this system has no dpkg")
elseif(CPACK_PACKAGE_CONTACT STREQUAL "")
  set(no_deb "no maintainer is named: configure with "
    "-DCPACK_PACKAGE_CONTACT=\"Name <address>\", or set DEBFULLNAME and "
    "DEBEMAIL in the environment of a new build folder")
elseif(NOT CPACK_PACKAGE_CONTACT MATCHES
    "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ .]+(\\.[^<>@ .]+)+>$")
  set(no_deb "the maintainer \"${CPACK_PACKAGE_CONTACT}\" is not "
    "\"Name <address>\" with an address of a real domain: configure with "
    "-DCPACK_PACKAGE_CONTACT=\"Name <address>\"")
else()
  list(APPEND CPACK_GENERATOR DEB)
endif()
# Windows: case-filters-1.0.0-win64.zip, one folder with the programs, their
# manual pages as HTML (made by mandoc), their examples, LICENSE.txt and a
# README.txt for Windows users.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(no_deb "")
  find_program(MANDOC mandoc)
endif()
string(JOIN "" no_deb ${no_deb})
if(no_deb)
  message(STATUS "Packages: cpack writes no .deb: ${no_deb}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian compresses manual pages and the changelog; the tarball keeps the
# pages as cmake --install does. Without dpkg-shlibdeps CPack would write no
# dependencies at all. The .deb takes Debian's copyright file (the licence in
# Debian's machine-readable format) and changelog from packaging/, whose
# latest entry must be this version's; the tarball takes LICENSE, at the top
# of its folder beside README.md.
file(STRINGS packaging/changelog entry LIMIT_COUNT 1)
if(NOT entry MATCHES "^${CPACK_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry for "
    "${CPACK_PACKAGE_NAME} ${PROJECT_VERSION}: add one")
endif()
configure_file(cmake/prebuild.cmake.in ${CMAKE_BINARY_DIR}/cpack_prebuild.cmake
  @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/cpack_prebuild.cmake)
include(CPack)
