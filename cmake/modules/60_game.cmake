# The game: managers, data, player, rope, enemies, obstacles, tasks, rewards; its screens.
quillo_module(quillo_game DIRS src/game src/ui DEPS quillo_framework)
quillo_tests(test_game DIRS tests/game tests/ui DEPS quillo_game)
quillo_bench(bench_game DIRS bench/game DEPS quillo_game)
if(TARGET bench_game)
  target_compile_definitions(bench_game PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
