/*
 * Converts tool kinds and families to text and back through two tables indexed by the enum's
 * number. Printing indexes the table after a range check; parsing scans the same table, so a
 * printed kind name parses back to the same kind.
 */
#include "game/player/ToolNames.h"

#include <array>

namespace {
// The position is the kind's number: Vacuum = 7 is the eighth word. A list that is too short still
// compiles and ends in null pointers, which ParseTType would then compare.
constexpr std::array<const char*, TTypeCount> KindNames = {
    "WaterPipe",       "WhiteSoap",      "Brush",          "Wiper",         "BlueSoap",          "RotatoryMachine",
    "JetSpray",        "Vacuum",         "MothCleaner",    "DustRemoval",   "PetStainSpotter",   "Deodorant",
    "MudStainRemoval", "Shampoo",        "SolventSpotter", "MildewSpotter", "DelicateSoap",      "CoffeeStainSpotter",
    "PlasticSqueegy",  "ProteinSpotter", "HandVacuum",     "ScotchGuard",   "FabricSafeSolvent", "ModernBroom",
    "VictoryMusk",     "SweatFighting",  "MetalSqueegee",  "WaterCapacity", "CRBR2Clean2"};
constexpr std::array<const char*, BaseToolTypeCount> FamilyNames = {"Scrub", "Brush", "Water", "Wiper", "Soap"};
}  // namespace

const char* TTypeName(TType kind) {
  auto i = static_cast<int>(kind);
  // A number outside 0 to 28 gives "?", which ParseTType answers with nullopt.
  return i >= 0 && i < TTypeCount ? KindNames[i] : "?";
}

const char* BaseToolTypeName(BaseToolType family) {
  auto i = static_cast<int>(family);
  return i >= 0 && i < BaseToolTypeCount ? FamilyNames[i] : "?";
}

std::optional<TType> ParseTType(std::string_view name) {
  for (int i = 0; i < TTypeCount; ++i)
    if (name == KindNames[i]) return static_cast<TType>(i);
  return std::nullopt;
}

std::optional<BaseToolType> ParseBaseToolType(std::string_view name) {
  for (int i = 0; i < BaseToolTypeCount; ++i)
    if (name == FamilyNames[i]) return static_cast<BaseToolType>(i);
  return std::nullopt;
}
