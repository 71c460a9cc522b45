list(APPEND ORVALUNE_GL_SOURCES
    src/sky/BlackHole.cpp
    src/sky/FullScreenQuad.cpp
    src/sky/HoleFBO.cpp
    src/sky/ScreenShader.cpp
    src/sky/ShaderLoader.cpp
    src/sky/SkyPasses.cpp
    src/sky/SkyTiles.cpp
)
