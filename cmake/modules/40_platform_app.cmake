# Application: window, main loop, lifecycle, system info; headless runner and automation.
quillo_module(quillo_app DIRS src/platform/app src/platform/automation src/platform/drawing
  DEPS quillo_core quillo_assets quillo_tween quillo_store quillo_physics quillo_anim quillo_render quillo_ui quillo_audio quillo_services
  PRIVATE_DEPS PkgConfig::SDL2)
quillo_tests(test_app DIRS tests/platform/app tests/platform/automation DEPS quillo_app)
if(TARGET test_app)
  # The loop's tests build SDL events by hand.
  target_link_libraries(test_app PRIVATE PkgConfig::SDL2)
endif()
# The whole engine layer drawn in one frame; needs GL, so it carries the rendered label.
quillo_tests(test_app_gl DIRS tests/platform/app_rendered DEPS quillo_app LABELS rendered)

