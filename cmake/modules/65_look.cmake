# The cost of the game's look in the window (shadows, the rope's tube).
quillo_bench(bench_look DIRS bench/look DEPS quillo_scene)
if(TARGET bench_look)
  target_compile_definitions(bench_look PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
