# Picture and wave collection readers and the DIB decoder, seeded with the shared fixtures.
set(assets_fixtures ${ORB_SHARED_DIR}/fixtures/collections)
orb_add_fuzz(picture_collection_fuzz SOURCES picture_collection_fuzz.cpp LIBS assets
  CORPUS ${assets_fixtures} DICT ${CMAKE_CURRENT_SOURCE_DIR}/collections.dict)
orb_add_fuzz(wave_collection_fuzz SOURCES wave_collection_fuzz.cpp LIBS assets
  CORPUS ${assets_fixtures} DICT ${CMAKE_CURRENT_SOURCE_DIR}/collections.dict)
orb_add_fuzz(dib_fuzz SOURCES dib_fuzz.cpp LIBS assets
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/dib)
