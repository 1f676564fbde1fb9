orb_add_benchmark(solver_bench SOURCES solver_bench.cpp LIBS solver)

