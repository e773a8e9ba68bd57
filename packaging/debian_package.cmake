# `cpack` in a build directory makes a Debian package of what `cmake --install` puts (see
# CMakeLists.txt here): velmora_VERSION_ARCH.deb, installed with `apt install ./velmora_*.deb`.
# The shared libraries the programs link (Qt, the C++ runtime) become its dependencies through
# dpkg-shlibdeps; the Debian system's triggers update the MIME, desktop and icon caches.

set(VELMORA_PACKAGE_MAINTAINER "Velmora maintainers <maintainers@users.noreply.c-seed-8a906eac.example>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Nassi-Shneiderman diagrams and flowcharts")
set(CPACK_PACKAGE_DESCRIPTION
  "Velmora edits the control structure of small programs (statements, decisions,
loops and blocks) and shows it as a Nassi-Shneiderman diagram (Struktogramm)
or as a flowchart (Flussdiagramm). Programs are saved as structure files
(.str), exported as Pascal, printed, and run step by step. The interface is
German.

The package also holds velmora-cli, which converts structure files to Pascal
and to pictures (PNG, SVG, PDF), imports Pascal, and runs programs in batch.")

# Files are staged with DESTDIR, so `cmake --install` can tell staging from a real install and
# leaves the desktop caches to the target system.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The German texts of Qt's own dialogs; the font that stands in for the diagrams' font;
# a native window on Wayland (without it Qt runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
