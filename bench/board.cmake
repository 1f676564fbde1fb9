orb_add_benchmark(board_bench SOURCES board_bench.cpp LIBS board)
