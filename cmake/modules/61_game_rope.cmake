# The rope's benchmarks: a shot from the template to a connected rope, and ends in flight.
quillo_bench(bench_rope DIRS bench/rope DEPS quillo_game)
if(TARGET bench_rope)
  target_compile_definitions(bench_rope PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
