// GameDiagnostics.cpp: the tap target and the game's audio switches in the diagnostics menu.
#include "game/scenes/GameDiagnostics.h"

#include <optional>
#include <utility>
#include <vector>
#include "framework/core/CanvasBuilder.h"
#include "framework/core/HiddenInformation.h"
#include "framework/core/HiddenMenuExtensions.h"
#include "framework/core/HiddenWindow.h"

#include "framework/core/NextFrameCall.h"
#include "framework/engagement/RateMeModule.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

namespace Wordwheel::Scenes {
namespace {

// Over the title "WORDWHEEL" of the home screen (reference units, from the top-left).
constexpr Platform::Vector2 kTargetCenter{540, 520};
constexpr Platform::Vector2 kTargetSize{1000, 240};

std::vector<std::pair<Orlune::SoundType, std::optional<bool>>>& PendingChoices() {
    static std::vector<std::pair<Orlune::SoundType, std::optional<bool>>> choices{
        {Orlune::SoundType::Music, std::nullopt}, {Orlune::SoundType::SoundEffect, std::nullopt}};
    return choices;
}

// The switches as the game had them when the menu opened.
bool g_musicOn = true, g_effectsOn = true;

void RememberSoundSwitches() {
    if (Orlune::SoundManager* sounds = Orlune::SoundManager::Instance()) {
        g_musicOn = sounds->IsMusicOn();
        g_effectsOn = sounds->IsSoundEffectsOn();
    }
}

std::optional<bool>& Pending(Orlune::SoundType type) {
    for (auto& [t, choice] : PendingChoices())
        if (t == type) return choice;
    return PendingChoices().front().second;
}

void AddSoundSwitch(const char* label, const char* target, Orlune::SoundType type) {
    Kelda::Extension e;
    e.type = Kelda::HiddenMenuExtension::Utility;
    e.target = target;
    e.control = [label, type](Platform::GameObject* area, Platform::Rect cell) {
        const bool on = type == Orlune::SoundType::Music ? g_musicOn : g_effectsOn;
        Kelda::CanvasBuilder::Toggle(area, label, cell, Pending(type).value_or(on),
                                     [type](bool value) { Pending(type) = value; });
    };
    Kelda::HiddenMenuExtensions::Unregister(e.target);
    Kelda::HiddenMenuExtensions::Register(e);
}

}  // namespace

void ConnectDiagnostics(Platform::GameObject* home) {
    Platform::GameObject* go = Build::Node("HiddenInformation", home);
    Build::Place(go, kTargetCenter, kTargetSize, Build::Anchor::kCenter);
    // Invisible, but it catches the taps.
    Build::AddImage(go, nullptr, {0, 0, 0, 0}, false, true);
    go->AddComponent<Kelda::HiddenInformation>();
    Kelda::HiddenInformation::onOpening().Add(&RememberSoundSwitches);

    // Switches changed in the menu (whose scene holds no sound manager) reach the game's sound
    // manager once the rebuilt scene has loaded its saved switches.
    Kelda::NextFrameCall::Add([] {
        Orlune::SoundManager* sounds = Orlune::SoundManager::Instance();
        for (auto& [type, choice] : PendingChoices()) {
            if (sounds && choice) sounds->SetSoundTypeOnOff(type, *choice);
            choice.reset();
        }
    });
    // "Rate app" starts the rating's review step (the store page, where one is set).
    Kelda::HiddenWindow::rateApp() = [] { Kelda::RateMeModule::RateApplication(); };
    AddSoundSwitch("Enable Music", "Orlune::SoundManager.MusicToggle", Orlune::SoundType::Music);
    AddSoundSwitch("Enable Sounds", "Orlune::SoundManager.EffectsToggle",
                   Orlune::SoundType::SoundEffect);
}

}  // namespace Wordwheel::Scenes
