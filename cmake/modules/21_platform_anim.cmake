# Animator (parameters, states, clips, events) and particle systems (logic).
quillo_module(quillo_anim DIRS src/platform/anim src/platform/fx DEPS quillo_core nlohmann_json::nlohmann_json)
quillo_tests(test_anim DIRS tests/platform/anim tests/platform/fx DEPS quillo_anim)
quillo_bench(bench_anim DIRS bench/anim DEPS quillo_anim)
