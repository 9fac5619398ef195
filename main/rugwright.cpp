// rugwright: the game. Opens a window and plays, or runs headless under a script.

#include "content/Scenes.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
  rw::App app("rugwright", "Rugwright: run a rug-cleaning shop.");
  return app.Run(argc, argv, [](rw::App& a) {
    content::RegisterScenes(a.GetWorld());
    a.GetWorld().LoadSceneNow(0);
    return true;
  });
}
