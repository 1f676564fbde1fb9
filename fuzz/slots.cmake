# The game's own file readers: save slots and option.ini.
orb_add_fuzz(save_file_fuzz SOURCES save_file_fuzz.cpp LIBS board files)
orb_add_fuzz(ini_fuzz SOURCES ini_fuzz.cpp LIBS files)
