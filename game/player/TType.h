#pragma once
// Tool kinds. The numbers are saved (task positions, tool tasks) and the names are shown
// to the player as they stand, so neither may change or be reordered.

#include <cstdint>

enum class TType : int32_t {
  WaterPipe = 0,
  WhiteSoap = 1,
  Brush = 2,
  Wiper = 3,
  BlueSoap = 4,
  RotatoryMachine = 5,
  JetSpray = 6,
  Vacuum = 7,
  MothCleaner = 8,
  DustRemoval = 9,
  PetStainSpotter = 10,
  Deodorant = 11,
  MudStainRemoval = 12,
  Shampoo = 13,
  SolventSpotter = 14,
  MildewSpotter = 15,
  DelicateSoap = 16,
  CoffeeStainSpotter = 17,
  PlasticSqueegy = 18,
  ProteinSpotter = 19,
  HandVacuum = 20,
  ScotchGuard = 21,
  FabricSafeSolvent = 22,
  ModernBroom = 23,
  VictoryMusk = 24,
  SweatFighting = 25,
  MetalSqueegee = 26,
  // The water-tank item of the shop; never taken onto a rug.
  WaterCapacity = 27,
  CRBR2Clean2 = 28,
};

inline constexpr int TTypeCount = 29;
