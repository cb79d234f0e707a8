# Engine core: objects, components, frame loop, routines, time, clock, random, log.
quillo_module(quillo_core DIRS src/platform/core DEPS glm::glm Threads::Threads)
quillo_tests(test_core DIRS tests/platform/core DEPS quillo_core)
quillo_bench(bench_core DIRS bench/core DEPS quillo_core)
