# The game's own file readers: save slots and option.ini.
orb_add_fuzz(save_file_fuzz SOURCES save_file_fuzz.cpp LIBS board files
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/saves)
orb_add_fuzz(ini_fuzz SOURCES ini_fuzz.cpp LIBS files
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/ini)
