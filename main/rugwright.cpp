// rugwright: the game. Opens a window and plays, or runs headless under a script.

#include "content/GameSetup.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
  rw::App app("rugwright", "Rugwright: run a rug-cleaning shop.");
  std::string contentDir;
  content::AddOptions(app.Cli(), contentDir);
  return app.Run(argc, argv, [&](rw::App& a) {
    if (!content::SetUpGame(a.GetWorld(), contentDir)) return false;
    a.GetWorld().LoadSceneNow(0);
    return true;
  });
}
