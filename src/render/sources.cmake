list(APPEND ORVALUNE_GL_SOURCES
    src/render/ActiveCamera.cpp
    src/render/CameraMatrix.cpp
    src/render/ChunkMesh.cpp
    src/render/EBO.cpp
    src/render/InstancedMesh.cpp
    src/render/Material.cpp
    src/render/Mesh.cpp
    src/render/Scene.cpp
    src/render/Shader.cpp
    src/render/StbImage.cpp
    src/render/Texture.cpp
    src/render/VAO.cpp
    src/render/VBO.cpp
    src/render/primitives/CubeMesh.cpp
    src/render/primitives/PyramidMesh.cpp
)
