list(APPEND ORVALUNE_SOURCES
    src/characters/Redisplay.cpp
)
