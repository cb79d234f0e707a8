# The authored levels' benchmarks: solutions played headless, the busiest fight's frames,
# start-up to the first menu frame, the next level's scene reload, peak memory.
quillo_bench(bench_levels DIRS bench/levels DEPS quillo_scene)
if(TARGET bench_levels)
  target_compile_definitions(bench_levels PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUILLO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Start-up and memory are measured on the game binary itself.
  add_dependencies(bench_levels quillo)
endif()
# Scenarios: the game binary driven headless by protocol scripts, as a tester drives it.
quillo_tests(test_scenarios DIRS tests/scenarios DEPS quillo_core quillo_store LABELS scenario)
if(TARGET test_scenarios)
  add_dependencies(test_scenarios quillo)
endif()
