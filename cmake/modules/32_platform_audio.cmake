# Audio clips and sources; SDL_mixer backend and null backend.
quillo_module(quillo_audio DIRS src/platform/audio DEPS quillo_core PRIVATE_DEPS PkgConfig::SDL2_MIXER PkgConfig::SDL2)
quillo_tests(test_audio DIRS tests/platform/audio DEPS quillo_audio)
