# The game: managers, data, player, rope, enemies, obstacles, tasks, rewards. Its screens
# are a library above it, and the program's game scene (src/app) joins the two; the
# include-direction test keeps each layer to the ones below it.
quillo_module(quillo_game DIRS src/game DEPS quillo_framework)
quillo_module(quillo_screens DIRS src/ui DEPS quillo_game)
# The game's tests launch the whole game scene, so they link the program's scene library.
quillo_tests(test_game DIRS tests/game tests/ui DEPS quillo_scene)
quillo_bench(bench_game DIRS bench/game DEPS quillo_scene)
if(TARGET bench_game)
  target_compile_definitions(bench_game PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
