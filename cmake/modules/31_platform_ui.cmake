# Screen-space UI: canvas, RectTransform, Image, Text, Button, pointer routing.
quillo_module(quillo_ui DIRS src/platform/ui src/platform/input DEPS quillo_core quillo_render quillo_tween)
quillo_tests(test_ui DIRS tests/platform/ui tests/platform/input DEPS quillo_ui)
