# Screen-space UI: canvas, RectTransform, Image, Text, Button, pointer routing; pointer input.
# SDL stays inside the input module's event translation; stb_truetype inside the font.
quillo_module(quillo_ui DIRS src/platform/ui src/platform/input DEPS quillo_core quillo_render quillo_tween quillo_assets
  PRIVATE_DEPS PkgConfig::SDL2 PRIVATE_INCLUDES ${STB_INCLUDE_DIR})
quillo_tests(test_ui DIRS tests/platform/ui tests/platform/input DEPS quillo_ui PkgConfig::SDL2)
quillo_bench(bench_ui DIRS bench/ui DEPS quillo_ui)
