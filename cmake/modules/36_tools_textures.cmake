# The texture painter, and the build step that runs it so the game's textures exist in
# the build tree's assets before any test or the game needs them.
file(GLOB QUILLO_TEXTURES_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/textures/*.cpp)
add_executable(quillo_textures ${QUILLO_TEXTURES_SRCS})
target_include_directories(quillo_textures PRIVATE ${CMAKE_SOURCE_DIR}/tools)
set(QUILLO_TEXTURES_STAMP ${QUILLO_GENERATED_ASSETS_DIR}/Textures/.generated)
add_custom_command(OUTPUT ${QUILLO_TEXTURES_STAMP}
  COMMAND quillo_textures ${QUILLO_GENERATED_ASSETS_DIR}/Textures
  COMMAND ${CMAKE_COMMAND} -E touch ${QUILLO_TEXTURES_STAMP}
  DEPENDS quillo_textures
  COMMENT "Painting the textures into ${QUILLO_GENERATED_ASSETS_DIR}/Textures"
  VERBATIM)
add_custom_target(quillo_textures_assets ALL DEPENDS ${QUILLO_TEXTURES_STAMP})
# The game module is declared later; anything that links it may load the textures.
cmake_language(DEFER CALL add_dependencies quillo_game quillo_textures_assets)
# The content drawn on a real GL stack (label rendered); the test_game executable
# holds the rest of the builders' tests.
quillo_tests(test_game_gl DIRS tests/game_rendered DEPS quillo_scene LABELS rendered)
if(TARGET test_game_gl)
  # One test starts the game itself.
  add_dependencies(test_game_gl quillo)
endif()
quillo_bench(bench_game_builders DIRS bench/game_builders DEPS quillo_game)
if(TARGET bench_game_builders)
  target_compile_definitions(bench_game_builders PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
