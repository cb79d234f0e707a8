# Typed key-value save store on SQLite.
quillo_module(quillo_store DIRS src/platform/store DEPS quillo_core nlohmann_json::nlohmann_json PRIVATE_DEPS SQLite::SQLite3)
quillo_tests(test_store DIRS tests/platform/store DEPS quillo_store)
quillo_bench(bench_store DIRS bench/store DEPS quillo_save)

# SaveManager on its own, so it builds and tests without the rest of the framework; the
# framework library compiles the same sources as part of itself.
quillo_module(quillo_save DIRS src/framework/save DEPS quillo_store)
quillo_tests(test_save DIRS tests/framework/save DEPS quillo_save)
