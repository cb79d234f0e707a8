# The meta-game's benchmarks: opening the shop to its first frame, planning the week of reminders.
quillo_bench(bench_meta DIRS bench/meta DEPS quillo_scene)
if(TARGET bench_meta)
  target_compile_definitions(bench_meta PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
