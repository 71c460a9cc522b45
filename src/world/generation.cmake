# Random source, noise, terrain and decorators.
list(APPEND ORVALUNE_SOURCES
    src/world/Terrain.cpp
)
