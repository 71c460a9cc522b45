#pragma once

class Scene;

// Registers the seven machines and prints the recipe listing. Called once at start-up.
void initSpatialRecipes(Scene* s);
