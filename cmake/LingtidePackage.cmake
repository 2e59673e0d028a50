# The Debian package (scripts/package): what `cmake --install` puts in bin/ and share/, with the
# Debian packages it needs at run time. Shared libraries are found by dpkg-shlibdeps; what is
# loaded by name at run time (Qt's plugins, the voice data, fonts, translations) is listed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lingtide)
set(CPACK_PACKAGE_VERSION "${LINGTIDE_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Lingtide developers")
set(CPACK_PACKAGE_CONTACT "The Lingtide developers <team@lingtide.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese vocabulary trainer on a bar that stays on top")
# One string: pieces given to set() would become a list, joined with ";" at each line start.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Lingtide shows a small, semi-transparent bar above all windows that steps through a Chinese\n"
    "vocabulary: each step shows a word, its pinyin and its meaning, and speaks the word with a\n"
    "Mandarin voice. It ships the HSK 2.0 and 3.0 word lists, CC-CEDICT, and CFDICT\n"
    "(Chine-Informations.com, CC BY-SA 3.0) for French meanings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lingtide.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "espeak-ng-data, qt6-qpa-plugins, qt6-translations-l10n, libopencc-data, fonts-wqy-zenhei, libqt6sql6-sqlite, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xwayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_STRIP_FILES ON)
include(CPack)
