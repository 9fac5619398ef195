// Writes every clip of the game's banks as a WAV file, for listening checks:
//   build/release/tests/audio/export_sounds OUTDIR
#include <cstdio>
#include <filesystem>

#include "content/audio/ClipBanks.h"
#include "engine/audio/Synth.h"

// Builds the banks once, writes each clip under its own name and prints its length, peak and RMS
// beside it. The exit status is 2 for wrong arguments and 1 when the folder cannot be made or a
// clip fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "export_sounds: cannot create %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  const rw::ClipBank bank = content::BuildClipBanks();
  int failed = 0;
  for (const std::string& name : bank.Names()) {
    rw::AudioClipPtr clip = bank.Find(name);
    bool ok = rw::synth::WriteWav(*clip, (dir / (name + ".wav")).string());
    std::printf("%-16s %5.2f s  peak %.2f  rms %.3f%s\n", name.c_str(), clip->Length(), clip->Peak(), clip->Rms(),
                ok ? "" : "  FAILED");
    // A failed write is only counted, so the remaining clips are still written.
    failed += ok ? 0 : 1;
  }
  return failed ? 1 : 0;
}
