# The interface font ships with the game's assets, cut to the characters its texts use:
# the build reads the texts (the JSON assets' strings, the sources' string literals) and
# cuts WenQuanYi Micro Hei with fontTools' pyftsubset into the build tree's assets. It is
# made on every fresh build and redone when a text brings a new character, so it cannot go
# stale; nothing is committed. At run time the game needs no system font.
find_file(QUILLO_FONT_SOURCE wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
if(NOT QUILLO_FONT_SOURCE)
  message(FATAL_ERROR "The interface font's source, wqy-microhei.ttc, is missing: install fonts-wqy-microhei (scripts/setup.sh)")
endif()
find_program(QUILLO_PYFTSUBSET pyftsubset)
if(NOT QUILLO_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is missing: install fonttools (scripts/setup.sh)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QUILLO_UI_FONT ${CMAKE_BINARY_DIR}/assets/Fonts/WenQuanYiMicroHei.ttf)
file(GLOB_RECURSE QUILLO_FONT_TEXTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets-release/*.json
  ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
set(QUILLO_FONT_STAMP ${CMAKE_BINARY_DIR}/assets/Fonts/.generated)
add_custom_command(OUTPUT ${QUILLO_FONT_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/fonts/cut_font.py
    --font ${QUILLO_FONT_SOURCE} --face 0 --pyftsubset ${QUILLO_PYFTSUBSET} --out ${QUILLO_UI_FONT}
    --assets ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets-release --sources ${CMAKE_SOURCE_DIR}/src
  COMMAND ${CMAKE_COMMAND} -E touch ${QUILLO_FONT_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/cut_font.py ${QUILLO_FONT_TEXTS} ${QUILLO_FONT_SOURCE}
  COMMENT "Cutting the interface font to the game's characters"
  VERBATIM)
add_custom_target(quillo_font_assets ALL DEPENDS ${QUILLO_FONT_STAMP})
# Only the font loader knows where the font is, so no other object depends on the build folder.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/ui/Font.cpp PROPERTIES
  COMPILE_DEFINITIONS QUILLO_UI_FONT_PATH="${QUILLO_UI_FONT}")
add_dependencies(quillo_ui quillo_font_assets)
if(QUILLO_BUILD_TESTS)
  add_test(NAME tools_fonts.cut_font COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/fonts/test_cut_font.py)
  set_tests_properties(tools_fonts.cut_font PROPERTIES LABELS unit)
endif()
