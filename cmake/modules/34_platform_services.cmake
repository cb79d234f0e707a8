# Outside services as they run here: ads, analytics clients, notifications, haptics, console.
# The ad network draws its full-screen advert with the interface widgets.
quillo_module(quillo_services DIRS src/platform/services DEPS quillo_core quillo_store quillo_ui
  PRIVATE_DEPS PkgConfig::IMGUI PkgConfig::SDL2 PkgConfig::EPOXY)
# The console draws with Dear ImGui's GL3 renderer compiled from the package's own
# source against epoxy; without that source the prebuilt one in libimgui.a is used.
find_path(QUILLO_IMGUI_BACKEND_SOURCES backends/imgui_impl_opengl3.cpp
  PATHS /usr/share/doc/libimgui-dev/examples NO_DEFAULT_PATH)
target_include_directories(quillo_services PRIVATE /usr/include/imgui/backends)
if(QUILLO_IMGUI_BACKEND_SOURCES)
  target_include_directories(quillo_services PRIVATE ${QUILLO_IMGUI_BACKEND_SOURCES})
endif()
quillo_tests(test_services DIRS tests/platform/services DEPS quillo_services)
# Drawing the console needs a GL context (SDL's offscreen driver, Mesa).
quillo_tests(test_services_rendered DIRS tests/platform/services_rendered
  DEPS quillo_services PkgConfig::SDL2 PkgConfig::EPOXY LABELS rendered)
quillo_bench(bench_services DIRS bench/services DEPS quillo_services PkgConfig::SDL2 PkgConfig::EPOXY)
