# The game's own file readers: save slots and option.ini.
orb_add_fuzz(save_file_fuzz SOURCES save_file_fuzz.cpp LIBS board files
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/saves)
# libinih (Debian libinih-dev) is the reference the INI reader is held to.
pkg_check_modules(INIH REQUIRED IMPORTED_TARGET inih)
orb_add_fuzz(ini_fuzz SOURCES ini_fuzz.cpp LIBS files PkgConfig::INIH
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/ini)
