# Audio clips and sources; SDL_mixer backend and null backend.
# Clips are found through the asset resolver (the synthesised effects in the build's
# generated assets, then the authored ones).
quillo_module(quillo_audio DIRS src/platform/audio DEPS quillo_core PRIVATE_DEPS quillo_assets PkgConfig::SDL2_MIXER PkgConfig::SDL2)
quillo_tests(test_audio DIRS tests/platform/audio DEPS quillo_audio quillo_assets PkgConfig::SDL2)
quillo_bench(bench_audio DIRS bench/audio DEPS quillo_audio)
