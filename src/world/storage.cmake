# Chunk storage, chunk files and streaming.
list(APPEND ORVALUNE_LOGIC_SOURCES
    src/world/BlockChange.cpp
    src/world/Chunk.cpp
    src/world/ChunkMeshes.cpp
    src/world/ChunkFile.cpp
    src/world/World.cpp
)
