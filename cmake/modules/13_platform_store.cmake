# Typed key-value save store on SQLite. The SaveManager facade over it is part of the
# framework library; its tests run in test_framework.
quillo_module(quillo_store DIRS src/platform/store DEPS quillo_core nlohmann_json::nlohmann_json PRIVATE_DEPS SQLite::SQLite3)
quillo_tests(test_store DIRS tests/platform/store DEPS quillo_store SQLite::SQLite3)
quillo_bench(bench_store DIRS bench/store DEPS quillo_framework)
