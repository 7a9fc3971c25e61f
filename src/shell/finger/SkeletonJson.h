// SkeletonJson.h: reading the game's skeleton files (content/finger/hand.json; the format is
// described in content/README.md) into the engine's skeleton data.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/SkeletonData.h"

namespace Orlune {

struct SkeletonReadResult {
    std::shared_ptr<const Platform::SkeletonData> data;  // null when the text is refused
    std::string error;                                   // why, when it is
};

// Parses a skeleton document. Unknown members are ignored; a bone naming a missing or later
// parent, a clip keying a missing bone, a key that is not [time, values..., ease?] or an
// unknown ease refuse the whole document.
SkeletonReadResult ReadSkeleton(std::string_view json);
// Loads and parses a skeleton from the content folder (Platform::Resources).
SkeletonReadResult LoadSkeleton(std::string_view contentPath);

}  // namespace Orlune
