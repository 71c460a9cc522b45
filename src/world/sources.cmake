list(APPEND ORVALUNE_SOURCES
    src/world/Chunk.cpp
)
