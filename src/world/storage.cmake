# Chunk storage, chunk files and streaming.
list(APPEND ORVALUNE_LOGIC_SOURCES
    src/world/BlockChange.cpp
    src/world/Chunk.cpp
    src/world/ChunkMeshes.cpp
    src/world/ChunkFile.cpp
    src/world/DamagedFile.cpp
    src/world/DurableFile.cpp
    src/world/Leftovers.cpp
    src/world/QuotedText.cpp
    src/world/ReadBytes.cpp
    src/world/SaveWriter.cpp
    src/world/ShutdownSaves.cpp
    src/world/World.cpp
    src/world/WorldLock.cpp
    src/world/Notices.cpp
)
