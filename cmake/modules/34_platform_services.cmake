# Outside services as they run here: ads, analytics clients, notifications, haptics, console.
quillo_module(quillo_services DIRS src/platform/services DEPS quillo_core quillo_store)
quillo_tests(test_services DIRS tests/platform/services DEPS quillo_services)
