#pragma once
// Text names of the tool kinds and families, exactly as the enumerators are spelled:
// the set-up data names kinds by these words and the tool tasks print them.

#include <optional>
#include <string>
#include <string_view>

#include "game/player/BaseToolType.h"
#include "game/player/TType.h"

const char* TTypeName(TType kind);
const char* BaseToolTypeName(BaseToolType family);
// nullopt for a word that names no kind or family (case matters).
std::optional<TType> ParseTType(std::string_view name);
std::optional<BaseToolType> ParseBaseToolType(std::string_view name);
