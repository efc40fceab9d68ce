# Where `cmake --install` puts things. The project's shared libraries are Penmark's alone: they go into a
# private folder under the library directory, and the programs and libraries find it through a run path
# relative to their own place, so that any prefix (and DESTDIR) works.
include(GNUInstallDirs)
set(PENMARK_INSTALL_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/penmark")
file(RELATIVE_PATH penmark_bin_to_private_lib
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${PENMARK_INSTALL_PRIVATE_LIBDIR}")
# Programs look beside them in ../lib/<arch>/penmark, the libraries beside themselves.
set(PENMARK_PROGRAM_RPATH "$ORIGIN/${penmark_bin_to_private_lib}")
set(PENMARK_LIBRARY_RPATH "$ORIGIN")
# The translations, read at start from the install folder.
set(PENMARK_INSTALL_TRANSLATIONSDIR "${CMAKE_INSTALL_DATADIR}/penmark/translations")
