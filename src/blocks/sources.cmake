list(APPEND ORVALUNE_LOGIC_SOURCES
    src/blocks/BlockDataRegistry.cpp
    src/blocks/BlockProperties.cpp
    src/blocks/BlockTable.cpp
)
