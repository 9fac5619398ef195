// rugwright-icons: paints the game's icon into a hicolor theme tree, one picture per size.
//   rugwright-icons OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/apps/rugwright.png
// Run by the build; the install copies the tree to share/icons/hicolor.

#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/GameIcon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (!end || *end || size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: icon size '%s' is not a whole number from 16 to 1024\n", argv[0], argv[i]);
      return 2;
    }
    const std::string px = std::to_string(size);
    const std::filesystem::path dir = out / (px + "x" + px) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto icon = content::art::GameIcon(static_cast<int>(size));
    const std::string file = (dir / "rugwright.png").string();
    if (ec || !stbi_write_png(file.c_str(), icon->Width, icon->Height, 4, icon->Pixels.data(), icon->Width * 4)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
      return 1;
    }
  }
  return 0;
}
