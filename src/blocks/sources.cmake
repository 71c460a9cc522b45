list(APPEND ORVALUNE_SOURCES
    src/blocks/BlockDataRegistry.cpp
    src/blocks/BlockProperties.cpp
    src/blocks/BlockTable.cpp
)
