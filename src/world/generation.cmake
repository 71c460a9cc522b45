# Random source, noise, terrain and decorators.
list(APPEND ORVALUNE_LOGIC_SOURCES
    src/world/RandomGenerator.cpp
    src/world/Terrain.cpp
    src/world/terrain/BiomeTable.cpp
    src/world/terrain/OpenBiomes.cpp
    src/world/terrain/StrangeBiomes.cpp
    src/world/terrain/BuiltBiomes.cpp
    src/world/decorators/TreeDecorator.cpp
    src/world/decorators/WeedDecorator.cpp
    src/world/decorators/LunarDecorator.cpp
    src/world/decorators/DesertDecorator.cpp
    src/world/decorators/NanoDecorator.cpp
    src/world/decorators/LabDecorator.cpp
    src/world/decorators/BunkerDecorator.cpp
    src/world/decorators/BaseDecorator.cpp
)
