#pragma once

#include <string>

class Entity;

// The GL side of a creature's body: a textured pyramid at its feet. Main thread only.

void makeCreatureBody(Entity& entity, const std::string& texturePath);
void moveCreatureBody(Entity& entity);
void releaseCreatureBody(Entity& entity);
// Points the creatures' body hooks (characters/EntityBody.h) at the three above. Call before the
// first creature is made.
void installCreatureBodies();
