/*
 * Hands a scene name to the current world to load.
 */
#include "game/ui/MainMenu.h"

#include "engine/core/World.h"

void MainMenu::GoToScene(const std::string& LoadScene) { rw::World::Current().LoadScene(LoadScene); }
