/*
 * Walks the recipe registry and prints each description in a coloured frame, so it shows only what
 * was registered before the call.
 */
#include "machines/RecipeListing.h"

#include <iostream>

#include "machines/SpatialRecipe.h"

namespace {

const char* const RULE = "=======================";

} // namespace

void printRecipeListing() {
    for (const auto& [trigger, recipes] : g_spatialRecipes) {
        for (const SpatialRecipe& recipe : recipes) {
            // Colours are reset before the line ends, so they don't spill onto later output.
            std::cout << std::endl
                      << "\033[41m"
                      << "\033[37m" << RULE << "\033[0m" << std::endl;
            std::cout << "\033[32m"
                      << "Machine recipe: " << recipe.description << "\033[0m" << std::endl;
            std::cout << "\033[41m"
                      << "\033[37m" << RULE << "\033[0m" << std::endl
                      << std::endl;
        }
    }
}
