# Resources by path, JSON data assets, templates (prefabs), component and field registry.
quillo_module(quillo_assets DIRS src/platform/assets DEPS quillo_core nlohmann_json::nlohmann_json PRIVATE_DEPS simdjson::simdjson)
# Where the build writes the assets it makes (sounds, textures). Only the resolver knows
# it (the cut font's loader keeps its own path), so few objects depend on the build folder.
set(QUILLO_GENERATED_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/assets/Resources.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUILLO_GENERATED_ASSETS_DIR="${QUILLO_GENERATED_ASSETS_DIR}")
quillo_tests(test_assets DIRS tests/platform/assets DEPS quillo_assets)
quillo_bench(bench_assets DIRS bench/assets DEPS quillo_assets)
