# Animator (parameters, states, clips, events) and particle systems (logic).
quillo_module(quillo_anim DIRS src/platform/anim src/platform/fx DEPS quillo_core)
quillo_tests(test_anim DIRS tests/platform/anim tests/platform/fx DEPS quillo_anim)
