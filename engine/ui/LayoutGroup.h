#pragma once
// The layout groups in one include: column, row and grid (see LayoutGroupBase.h for
// what they share).

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
