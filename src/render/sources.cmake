list(APPEND ORVALUNE_SOURCES
    src/render/Scene.cpp
    src/render/StbImage.cpp
)
