# Camera, meshes, materials, textures, sky and fog; GLES3 backend and null backend.
quillo_module(quillo_render DIRS src/platform/render DEPS quillo_core PRIVATE_DEPS PkgConfig::EPOXY PkgConfig::SDL2
  PRIVATE_INCLUDES ${STB_INCLUDE_DIR})
quillo_tests(test_render DIRS tests/platform/render DEPS quillo_render)
