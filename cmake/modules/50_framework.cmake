# The in-house framework: launch, state, bus, save, pooling, screens, currency, audio, ...
quillo_module(quillo_framework DIRS src/framework DEPS quillo_app)
quillo_tests(test_framework DIRS tests/framework DEPS quillo_framework)
quillo_bench(bench_framework DIRS bench/framework DEPS quillo_framework)
