// AudioGroupSettings.h: the settings of one audio group as the framework settings record holds
// them (the array index is the group id).
#pragma once

#include <string>

namespace Kelda::Audio {

struct AudioGroupSettings {
    static constexpr int FX = 0;
    static constexpr int VOICE = 1;
    static constexpr int MUSIC = 2;

    bool isMusicLike = false;        // keeps playing across scene transitions; music-volume target
    bool isSoloGroup = false;        // initial value of the group's solo rule
    float volume_multiplier = 1.0f;  // fixed factor on every stream of the group

    // "FX", "VOICE", "MUSIC" for 0, 1, 2, otherwise "Id " + index.
    static std::string GetDefaultNameGroup(int index) {
        switch (index) {
            case FX:
                return "FX";
            case VOICE:
                return "VOICE";
            case MUSIC:
                return "MUSIC";
            default:
                return "Id " + std::to_string(index);
        }
    }
};

}  // namespace Kelda::Audio
