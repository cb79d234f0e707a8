# The sound synthesis tool, and the build step that runs it so the game's effects exist
# in the build tree's assets before any test or the game needs them.
file(GLOB QUILLO_SOUNDS_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sounds/*.cpp)
add_executable(quillo_sounds ${QUILLO_SOUNDS_SRCS})
target_include_directories(quillo_sounds PRIVATE ${CMAKE_SOURCE_DIR}/tools)
set(QUILLO_SOUNDS_STAMP ${QUILLO_GENERATED_ASSETS_DIR}/Sounds/.generated)
add_custom_command(OUTPUT ${QUILLO_SOUNDS_STAMP}
  COMMAND quillo_sounds ${QUILLO_GENERATED_ASSETS_DIR}/Sounds
  COMMAND ${CMAKE_COMMAND} -E touch ${QUILLO_SOUNDS_STAMP}
  DEPENDS quillo_sounds
  COMMENT "Synthesising the sound effects into ${QUILLO_GENERATED_ASSETS_DIR}/Sounds"
  VERBATIM)
add_custom_target(quillo_sounds_assets ALL DEPENDS ${QUILLO_SOUNDS_STAMP})
# Anything that links the audio module may load the effects.
add_dependencies(quillo_audio quillo_sounds_assets)
