# The enemies' benchmarks: standing and walking robots per frame, and a rope kill.
quillo_bench(bench_enemy DIRS bench/enemy DEPS quillo_game)
if(TARGET bench_enemy)
  target_compile_definitions(bench_enemy PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
