# Camera, meshes, materials, textures, sky and fog; GLES3 backend and null backend.
quillo_module(quillo_render DIRS src/platform/render DEPS quillo_core PRIVATE_DEPS PkgConfig::EPOXY PkgConfig::SDL2
  PRIVATE_INCLUDES ${STB_INCLUDE_DIR})
# Unit tests run anywhere; the rendered ones need a GL stack (llvmpipe does) and carry
# their own label so a sanitizer run can leave them out.
quillo_tests(test_render DIRS tests/platform/render/unit DEPS quillo_render)
if(TARGET test_render)
  target_include_directories(test_render PRIVATE ${STB_INCLUDE_DIR})
endif()
quillo_tests(test_render_gl DIRS tests/platform/render/rendered DEPS quillo_render LABELS rendered)
if(TARGET test_render_gl)
  target_include_directories(test_render_gl PRIVATE ${STB_INCLUDE_DIR})
endif()
quillo_bench(bench_render DIRS bench/render DEPS quillo_render)
if(TARGET bench_render)
  # The benchmark draws the smoke test's scene.
  target_include_directories(bench_render PRIVATE ${CMAKE_SOURCE_DIR}/tests ${STB_INCLUDE_DIR})
endif()
