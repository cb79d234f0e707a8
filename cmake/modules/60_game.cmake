# The game: managers, data, player, rope, enemies, obstacles, tasks, rewards; its screens.
quillo_module(quillo_game DIRS src/game src/ui DEPS quillo_framework)
quillo_tests(test_game DIRS tests/game tests/ui DEPS quillo_game)
