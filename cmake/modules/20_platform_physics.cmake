# Rigid bodies, colliders, joints, ray casts, contacts (Bullet inside), and the rope.
quillo_module(quillo_physics DIRS src/platform/physics src/platform/rope DEPS quillo_core PRIVATE_DEPS PkgConfig::BULLET)
quillo_tests(test_physics DIRS tests/platform/physics tests/platform/rope DEPS quillo_physics PkgConfig::BULLET)
quillo_bench(bench_physics DIRS bench/physics DEPS quillo_physics PkgConfig::BULLET)
if(TARGET bench_physics)
  # The step benchmark reuses the sandbox's ragdoll field.
  target_link_libraries(bench_physics PRIVATE quillo_sandbox_scenes)
endif()
