orb_add_benchmark(assets_bench SOURCES assets_bench.cpp LIBS assets)
