# Resources by path, JSON data assets, templates (prefabs), component and field registry.
quillo_module(quillo_assets DIRS src/platform/assets DEPS quillo_core nlohmann_json::nlohmann_json)
quillo_tests(test_assets DIRS tests/platform/assets DEPS quillo_assets)
quillo_bench(bench_assets DIRS bench/assets DEPS quillo_assets)
