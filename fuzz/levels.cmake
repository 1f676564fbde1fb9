orb_add_fuzz(level_reader_fuzz SOURCES level_reader_fuzz.cpp LIBS board
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/levels DICT ${CMAKE_CURRENT_SOURCE_DIR}/levels.dict)
# The rules on fuzzed levels: random clicks, whole shots, shots taken back.
orb_add_fuzz(rules_fuzz SOURCES rules_fuzz.cpp LIBS rules
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/rules DICT ${CMAKE_CURRENT_SOURCE_DIR}/levels.dict)
