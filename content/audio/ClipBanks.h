#pragma once
// The game's sounds, synthesized at start-up (no recordings ship): tool sounds, water,
// motors, sprays, interface clicks, the refusal buzz, the coin jingle and three looping
// music tracks. Every clip has a name; the lists below give the numbered clips the audio
// channels play (music 0 shop, 1 city, 2 session end; interface 0 back, 3 exit panel,
// 6 open/confirm, 7 refusal, 8 select/switch, 9 assistant hint; effect 9 purchase or
// reward). Levels are balanced per kind so no sound startles: each clip is scaled until
// its peak or its loudness (RMS) meets its kind's cap (peak/RMS: interface 0.35/0.09,
// tools 0.45/0.11, loops 0.35/0.09, music 0.40/0.07 of full scale).
//
// Costs about 0.1 s of one core at start-up and 8 MB of samples.

#include <string>
#include <vector>

#include "engine/audio/ClipBank.h"

namespace content {

rw::ClipBank BuildClipBanks();
// The banks of this run, built on first use; start-up calls it once so no scene waits.
const rw::ClipBank& GameClips();

const std::vector<std::string>& MusicClipNames();
const std::vector<std::string>& UiClipNames();
const std::vector<std::string>& SfxClipNames();

// Which clip of a tool is which: start / loop / stop triplets and stroke pairs.
struct ToolClipNames {
  std::vector<std::string> Brush{"BrushForward", "BrushBackward"};
  std::vector<std::string> Broom{"BroomForward", "BroomBackward"};
  std::vector<std::string> WaterPipe{"WaterStart", "WaterLoop", "WaterStop"};
  std::vector<std::string> JetSpray{"JetStart", "JetLoop", "JetStop"};
  std::vector<std::string> RotaryMachine{"MotorStart", "MotorLoop", "MotorStop"};
  std::vector<std::string> HandVacuum{"VacuumStart", "VacuumLoop", "VacuumStop"};
  std::vector<std::string> Squeegee{"SqueegeeSqueak"};
  std::vector<std::string> BurstSpray{"SprayBurst"};
  std::vector<std::string> ContinuousSpray{"SprayLoop"};
  std::vector<std::string> Foam{"FoamLoop"};
  std::vector<std::string> Soap{"SoapSquish"};
  std::vector<std::string> StrawBrush{"StrawSwish"};
  std::vector<std::string> MetalSqueegee{"SqueegeeScrape"};
  std::vector<std::string> PlasticSqueegee{"PlasticSqueak"};
  // The aerosol cans (moth cleaner, deodorant) hiss instead of misting.
  std::vector<std::string> AerosolSpray{"AerosolLoop"};
};

}  // namespace content
