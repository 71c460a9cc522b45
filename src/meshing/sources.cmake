list(APPEND ORVALUNE_SOURCES
    src/meshing/GreedyMesher.cpp
    src/meshing/ChunkUpload.cpp
)
