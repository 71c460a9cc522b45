# Random source, noise, terrain and decorators.
orvalune_add_test(noise_tests THREADS SOURCES NoiseTest.cpp)
orvalune_add_test(terrain_tests THREADS SOURCES TerrainTest.cpp TerrainAllocationTest.cpp)
orvalune_add_test(decorator_tests SOURCES DecoratorTest.cpp)
