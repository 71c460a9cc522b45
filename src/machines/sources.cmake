list(APPEND ORVALUNE_SOURCES
    src/machines/SpatialRecipe.cpp
)
