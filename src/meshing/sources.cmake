# The mesher and the draw order are plain data in and out, so they build without GL; the upload
# is the GL side.
list(APPEND ORVALUNE_LOGIC_SOURCES
    src/meshing/Quad.cpp
    src/meshing/PlantCross.cpp
    src/meshing/GreedyMesher.cpp
    src/meshing/DrawOrder.cpp
    src/meshing/BlockCover.cpp
    src/meshing/PackedVertex.cpp
    src/meshing/SectionLinks.cpp
    src/meshing/ArrangedMesh.cpp
)
list(APPEND ORVALUNE_GL_SOURCES
    src/meshing/ChunkMaterial.cpp
    src/meshing/ChunkUpload.cpp
)
