# The obstacles' benchmark: one headless frame on a platform full of machines and robots.
quillo_bench(bench_obstacles DIRS bench/obstacles DEPS quillo_game)
if(TARGET bench_obstacles)
  target_compile_definitions(bench_obstacles PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
