# The game's own file readers: save slots (the save-file codec is compiled in directly, since
# the fuzzing build holds no shell library) and option.ini.
orb_add_fuzz(save_file_fuzz SOURCES save_file_fuzz.cpp ${CMAKE_SOURCE_DIR}/game/shell/savefile.cpp
  LIBS board files)
orb_add_fuzz(ini_fuzz SOURCES ini_fuzz.cpp LIBS files)
