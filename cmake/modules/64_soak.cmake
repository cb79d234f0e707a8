# The soak run (bench/soak): a thousand level attempts in one process. A plain program,
# built in every preset so the sanitizer build has it too; scripts/soak.sh runs it there.
add_executable(quillo_soak ${CMAKE_SOURCE_DIR}/bench/soak/SoakMain.cpp)
target_link_libraries(quillo_soak PRIVATE quillo_scene)
target_compile_definitions(quillo_soak PRIVATE QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
