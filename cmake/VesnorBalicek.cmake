# The Debian package (scripts/balicek.sh): what `cmake --install` puts under the prefix, with the
# library dependencies worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesnor)
set(CPACK_PACKAGE_VERSION ${VESNOR_VERZE_BALICKU})
set(CPACK_PACKAGE_CONTACT "Vesnor developers <vesnor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal and dream diary with a Czech user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Vesnor keeps experiences on the days of a calendar in four kinds of diary\n\
(astral, ordinary, magical and a dream diary), enciphered with the user's\n\
password. Written days can be read as formatted text, searched, counted,\n\
shown in charts, exported to RTF or printed, backed up, and interpreted with\n\
the dream dictionary that comes with it. Several people can share one\n\
computer, each with a profile and a password of their own.\n\
.\n\
The package also holds vesnor-data, the diaries from the command line, and\n\
vesnor-web, the web service and update host of the online features.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's Czech texts of standard buttons and
# the SQLite driver of vesnor-web.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-cs, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
