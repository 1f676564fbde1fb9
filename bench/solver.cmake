orb_add_benchmark(solver_bench SOURCES solver_bench.cpp LIBS solver)

# For figures before and after a change to the solver, name a commit whose solver the benchmark
# runs side by side with today's: cmake -B build -DORB_SOLVER_BEFORE=<commit>. The sources are
# taken from the repository's history (tools/orbsolve/solver.cpp and .h, as they were kept
# before the solver had a folder of its own) and built in a namespace of their own.
set(ORB_SOLVER_BEFORE "" CACHE STRING "Commit whose solver solver_bench compares with today's")
if(ORB_SOLVER_BEFORE)
  set(before_dir ${CMAKE_CURRENT_BINARY_DIR}/solver_before)
  foreach(file tools/orbsolve/solver.cpp tools/orbsolve/solver.h)
    execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} show ${ORB_SOLVER_BEFORE}:${file}
      OUTPUT_VARIABLE text RESULT_VARIABLE failed ERROR_VARIABLE why)
    if(failed)
      message(FATAL_ERROR "ORB_SOLVER_BEFORE: no ${file} in ${ORB_SOLVER_BEFORE}: ${why}")
    endif()
    file(WRITE ${before_dir}/${file} "${text}")
  endforeach()
  add_library(solver_before STATIC ${before_dir}/tools/orbsolve/solver.cpp)
  target_include_directories(solver_before PUBLIC ${before_dir})
  target_compile_definitions(solver_before PRIVATE solve=solve_before)
  target_link_libraries(solver_before PUBLIC board rules)
  target_link_libraries(solver_bench PRIVATE solver_before)
  target_compile_definitions(solver_bench PRIVATE ORB_SOLVER_BEFORE="${ORB_SOLVER_BEFORE}")
endif()
