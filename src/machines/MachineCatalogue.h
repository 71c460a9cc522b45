#pragma once

class BlockDataRegistry;

// Registers the seven machines, described with the names of the catalogue (the scene's
// registry), and prints the recipe listing. Called once at start-up.
void initSpatialRecipes(const BlockDataRegistry& names);
