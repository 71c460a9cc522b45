list(APPEND ORVALUNE_LOGIC_SOURCES
    src/machines/SpatialRecipe.cpp
    src/machines/LinkedCell.cpp
    src/machines/RecipeListing.cpp
    src/machines/Victory.cpp
    src/machines/MachineCatalogue.cpp
    src/machines/BlackHoleDestructor.cpp
    src/machines/MachineGuide.cpp
    src/machines/AssembledMachines.cpp
)
