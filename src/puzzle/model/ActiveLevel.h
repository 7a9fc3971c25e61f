// ActiveLevel.h: the level in play, tied to the progress being made on it.
//
// The pack, category and level belong to the catalogue, which outlives every ActiveLevel; the
// record is shared with the controller's map of records, so it stays readable after a
// completed level's record has left that map (the level-complete popup reads it).
#pragma once

#include <memory>

#include "puzzle/model/Catalogue.h"
#include "puzzle/model/LevelSaveData.h"

namespace Tessary {

struct ActiveLevel {
    PackInfo* packInfo = nullptr;
    CategoryInfo* categoryInfo = nullptr;
    LevelData* levelData = nullptr;
    std::shared_ptr<LevelSaveData> levelSaveData;
};

}  // namespace Tessary
