list(APPEND ORVALUNE_SOURCES
    src/meshing/Quad.cpp
    src/meshing/PlantCross.cpp
    src/meshing/GreedyMesher.cpp
    src/meshing/ChunkMaterial.cpp
    src/meshing/ChunkUpload.cpp
    src/meshing/DrawOrder.cpp
)
