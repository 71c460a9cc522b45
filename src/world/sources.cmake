include(src/world/storage.cmake)
include(src/world/generation.cmake)
