// GameTexts.h: the game's texts in the player's language: the keys of the text tables
// (content/text/), the helpers that put a key's text on a Text and keep it there through language
// changes, and the settings popup's language row.
//
// Connecting it: every text the builders write goes through AddLocalizedText (a fixed key) or
// is refreshed by its owner on LocalizationManager::OnLanguageLoaded (texts with numbers and
// names: LevelLabel, PackName, CategoryName).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/TextGenerator.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Wordwheel::Scenes {

struct GameSprites;

namespace TextKeys {
inline constexpr const char* kTitle = "menu/title";
inline constexpr const char* kTagline = "menu/tagline";
inline constexpr const char* kPlay = "menu/play";
inline constexpr const char* kLevels = "menu/levels";
inline constexpr const char* kPacks = "menu/packs";
inline constexpr const char* kLevel = "menu/level";
inline constexpr const char* kNoLevels = "menu/no_levels";
inline constexpr const char* kSettings = "menu/settings";
inline constexpr const char* kMusic = "menu/music";
inline constexpr const char* kSoundEffects = "menu/sound_effects";
inline constexpr const char* kVoice = "menu/voice";
inline constexpr const char* kVibration = "menu/vibration";
inline constexpr const char* kLanguage = "menu/language";
inline constexpr const char* kPrivacyPolicy = "menu/privacy_policy";
inline constexpr const char* kTermsOfUse = "menu/terms_of_use";
inline constexpr const char* kClose = "menu/close";
inline constexpr const char* kRate = "menu/rate";
inline constexpr const char* kOk = "menu/ok";
inline constexpr const char* kNotEnoughCoins = "menu/not_enough_coins";
inline constexpr const char* kNotEnoughCoinsMessage = "menu/not_enough_coins_message";
inline constexpr const char* kQuitTitle = "menu/quit_title";
inline constexpr const char* kQuitMessage = "menu/quit_message";
inline constexpr const char* kStay = "menu/stay";
inline constexpr const char* kQuit = "menu/quit";
inline constexpr const char* kFortuneWheel = "menu/fortune_wheel";
inline constexpr const char* kSpin = "menu/spin";
inline constexpr const char* kNewSpinsIn = "menu/new_spins_in";
inline constexpr const char* kFreeCoins = "menu/free_coins";
inline constexpr const char* kClaim = "menu/claim";
inline constexpr const char* kAdBadge = "menu/ad_badge";
inline constexpr const char* kPrivacyChoices = "menu/privacy_choices";
inline constexpr const char* kPackPrefix = "pack/";
inline constexpr const char* kCategoryPrefix = "category/";
}  // namespace TextKeys

// A Text showing the key's text (in capitals when `upper`), kept in the current language,
// shrinking (down to half its size) when the text is wider than its rectangle. `fallback` is
// shown when the table lacks the key.
Platform::Text* AddLocalizedText(
    Platform::GameObject* go, const char* key, const std::string& fallback, int size,
    Platform::Color color, bool bold = true, bool upper = false,
    Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
// Gives an existing Text the key (pooled and templated texts).
void LocalizeText(Platform::GameObject* go, const std::string& key, bool upper);

// "LEVEL 12" in the current language.
std::string LevelLabel(int32_t number);
// The localized pack and category names, in capitals as the menus write them.
std::string PackName(const std::string& packName);
std::string CategoryName(const std::string& displayName);

// The settings popup's language row: its label and one toggle per offered language (English,
// Russian), `fromTop` below the panel's top edge.
void AddLanguageRow(Platform::GameObject* panel, const GameSprites& sprites, float fromTop);

}  // namespace Wordwheel::Scenes
