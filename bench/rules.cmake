orb_add_benchmark(rules_bench SOURCES rules_bench.cpp LIBS rules)
