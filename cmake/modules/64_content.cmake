# The author's checks on the content: asset names, locations, the replay list.
quillo_tests(test_content DIRS tests/content DEPS quillo_game)
# The generated locations must be what their table says.
if(QUILLO_BUILD_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME content_locations_up_to_date
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/levels/make_locations.py --check)
    set_tests_properties(content_locations_up_to_date PROPERTIES LABELS unit)
  endif()
endif()
