// GameControllerHooks.h: what the game controller hands to the parts around it (boards, wheel,
// strip, indicators, coin counter, sounds, popups, screens, menus, hint tips, ads, analytics,
// localization), as values and as hooks those parts connect.
//
// Every hook is optional: an unset hook means that part is not in the scene, and the controller
// goes on without it (the boards may be absent by design). The controller calls the hooks in the
// order the game's rules give, so a part connecting here sees the same sequence it would see by
// being called directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/model/ActiveLevel.h"

namespace Tessary {

// The 11 values the "level_complete" popup receives, in its input order.
struct LevelCompleteData {
    std::shared_ptr<ActiveLevel> activeLevel;  // 0
    bool alreadyCompleted = false;             // 1: not the first completion
    int32_t oldPoints = 0;                     // 2: game points before this level's points
    int32_t pointsAwarded = 0;                 // 3
    int32_t categoryCoins = 0;                 // 4: the category's coinsAwarded, before multiplier
    int32_t coinsBeforeCategory = 0;           // 5
    int32_t coinsAfterCategory = 0;            // 6
    int32_t extraWords = 0;                    // 7: extra words rewarded
    int32_t coinsBeforeExtra = 0;              // 8
    int32_t coinsAfterExtra = 0;               // 9
    bool isLastLevel = false;                  // 10: the game's last level

    static constexpr int kValueCount = 11;
};

// One field of an analytics event, in sending order.
struct AnalyticsField {
    std::string name;
    std::variant<std::string, int32_t> value;
    bool operator==(const AnalyticsField&) const = default;
};
using AnalyticsFields = std::vector<AnalyticsField>;

// How the strip shows a judged selection.
enum class SelectionVerdict { AlreadyFound, Correct, Extra, Wrong };

struct GameControllerHooks {
    // --- Boards (grid board for Grid levels, list board for List levels) ---
    std::function<void(const ActiveLevel&)> setUpGridBoard;
    std::function<void(const ActiveLevel&)> setUpListBoard;
    std::function<void()> clearGridBoard;
    std::function<void()> clearListBoard;
    // The board of the level's type reveals a target word / shakes an already shown one.
    std::function<void(LevelDataType, const WordData&)> showWord;
    std::function<void(LevelDataType, const WordData&)> shakeWord;
    std::function<void(LevelDataType, const WordData&, int letterIndex)> showLetterForHint;

    // --- Letter wheel and selected-letters strip ---
    std::function<void(const ActiveLevel&)> setUpLetterWheel;
    std::function<void(const std::string& text, const Platform::Color& packColor)>
        setSelectedLettersText;
    // Extra: the strip's text flies toward the extra-words indicator.
    std::function<void(SelectionVerdict)> markSelectedLetters;

    // --- Extra-words indicator and coin counter ---
    std::function<void(int32_t count)> setExtraWordCount;
    std::function<void()> shakeExtraWords;
    std::function<void(int32_t coins)> setCoinsText;

    // --- Sound manager: "word-correct", "word-extra", "word-already-found", "word-invalid",
    // "hint-used" ---
    std::function<void(const std::string& soundId)> playSound;

    // --- Popups and screens ---
    // Shown 0.5 s after completion; the popup reports back through OnLevelCompletePopupClosed.
    std::function<void(const LevelCompleteData&)> showLevelCompletePopup;
    std::function<void()> showNotEnoughCoinsPopup;  // "not_enough_coins", no input
    std::function<void()> screenBack;
    std::function<void()> screenHome;

    // --- Level menus ---
    std::function<void()> newLevelStarted;
    std::function<void()> updateMenus;
    std::function<void()> updatePlayerSelectingHint;

    // --- First-play tutorial hint tips ---
    std::function<void()> showHintButtonTip;
    std::function<void()> startHintTipTimer;
    std::function<void()> stopHintTipTimer;

    // --- Ads ---
    std::function<void()> showInterstitial;
    std::function<bool()> adsEnabled;  // unset: advertising is not enabled

    // --- Analytics and localization ---
    std::function<void(const std::string& eventName, const AnalyticsFields& fields)> logEvent;
    std::function<void(const std::string& screenName)> logScreen;  // the LogScreen event
    std::function<void(int32_t language)> setLanguage;
};

}  // namespace Tessary
