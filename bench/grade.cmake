orb_add_benchmark(grade_bench SOURCES grade_bench.cpp LIBS solver editor_core)
