# quillo-sandbox: self-registering physics scenes run headless from the command line, or
# drawn in a window.
# Scenes are an object library so their registrars survive linking.
file(GLOB QUILLO_SANDBOX_SCENES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sandbox/scenes/*.cpp
     ${CMAKE_SOURCE_DIR}/tools/sandbox/SceneRegistry.cpp)
add_library(quillo_sandbox_scenes OBJECT ${QUILLO_SANDBOX_SCENES})
target_include_directories(quillo_sandbox_scenes PUBLIC ${CMAKE_SOURCE_DIR}/tools/sandbox ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quillo_sandbox_scenes PUBLIC quillo_physics nlohmann_json::nlohmann_json)
add_executable(quillo-sandbox ${CMAKE_SOURCE_DIR}/tools/sandbox/HeadlessRunner.cpp ${CMAKE_SOURCE_DIR}/tools/sandbox/Viewer.cpp)
target_link_libraries(quillo-sandbox PRIVATE quillo_sandbox_scenes quillo_app)
# --overview pictures a level's location, so it runs the game itself (declared later).
target_sources(quillo-sandbox PRIVATE ${CMAKE_SOURCE_DIR}/tools/sandbox/LocationOverview.cpp)
target_link_libraries(quillo-sandbox PRIVATE quillo_scene)
target_compile_definitions(quillo-sandbox PRIVATE QUILLO_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
# The rendered content tests run the tool as authors do.
function(quillo_sandbox_for_rendered_tests)
  if(TARGET test_game_gl)
    add_dependencies(test_game_gl quillo-sandbox)
  endif()
endfunction()
cmake_language(DEFER CALL quillo_sandbox_for_rendered_tests)
