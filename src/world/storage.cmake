# Chunk storage, chunk files and streaming.
list(APPEND ORVALUNE_SOURCES
    src/world/BlockChange.cpp
    src/world/Chunk.cpp
    src/world/ChunkFile.cpp
    src/world/World.cpp
)
