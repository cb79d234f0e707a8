# Tweens: moves, jumps, rotations, scales, values, paths; eases, loops, killing.
quillo_module(quillo_tween DIRS src/platform/tween DEPS quillo_core)
quillo_tests(test_tween DIRS tests/platform/tween DEPS quillo_tween)
quillo_bench(bench_tween DIRS bench/tween DEPS quillo_tween)
