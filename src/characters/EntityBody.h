#pragma once

#include <functional>
#include <string>

class Entity;

// A creature's body (its mesh, texture and shader) is GL, so the creature makes, moves and
// releases it only through these hooks: the GL side provides them (installCreatureBodies in
// render/CreatureBody.h), the window installs them in init and the GL tests at start. Without
// them a creature has no body, which is all a program without GL needs. Main thread only.
using EntityBodyMaker = std::function<void(Entity& entity, const std::string& texturePath)>;
using EntityBodyHandler = std::function<void(Entity& entity)>;

void setEntityBodyHandlers(EntityBodyMaker make, EntityBodyHandler move, EntityBodyHandler release);
// Gives the creature its body, textured from texturePath.
void makeEntityBody(Entity& entity, const std::string& texturePath);
// Puts the body where the creature stands.
void moveEntityBody(Entity& entity);
// Deletes the body; its owner must have taken it out of the scene first.
void releaseEntityBody(Entity& entity);
