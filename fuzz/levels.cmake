orb_add_fuzz(level_reader_fuzz SOURCES level_reader_fuzz.cpp LIBS board
  DICT ${CMAKE_CURRENT_SOURCE_DIR}/levels.dict)
