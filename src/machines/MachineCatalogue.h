#pragma once

#include <vector>

#include "machines/MachineDefinition.h"

class BlockDataRegistry;

// The seven machines in registration order. Where triggers are shared the order matters: the
// combiner is tried before the destructor. Any thread (built once on first use).
const std::vector<MachineDefinition>& machineCatalogue();

// Registers the seven machines, described with the names of the catalogue (the scene's
// registry), and prints the recipe listing. Called once at start-up.
void initSpatialRecipes(const BlockDataRegistry& names);
