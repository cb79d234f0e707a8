# Audio clips and sources; SDL_mixer backend and null backend.
quillo_module(quillo_audio DIRS src/platform/audio DEPS quillo_core PRIVATE_DEPS PkgConfig::SDL2_MIXER PkgConfig::SDL2)
# Clips are looked up first among the generated assets (the synthesised effects), then
# among the authored ones.
set(QUILLO_GENERATED_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
target_compile_definitions(quillo_audio PRIVATE
  QUILLO_GENERATED_ASSETS_DIR="${QUILLO_GENERATED_ASSETS_DIR}" QUILLO_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
quillo_tests(test_audio DIRS tests/platform/audio DEPS quillo_audio PkgConfig::SDL2)
quillo_bench(bench_audio DIRS bench/audio DEPS quillo_audio)
