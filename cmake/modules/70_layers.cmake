# The include-direction test: no file under src/ includes a layer above its own.
quillo_tests(test_layers DIRS tests/layers DEPS quillo_core)
