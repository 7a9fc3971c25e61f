// GameTutorial.cpp: building the tutorial's canvas and components and chaining them onto the
// controller's hooks.
#include "game/scenes/GameTutorial.h"

#include <functional>
#include <utility>

#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/LetterWheel.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/ScreenManager.h"
#include "shell/UIController.h"
#include "shell/finger/FingerManager.h"
#include "shell/tutorial/FirstTutorial.h"
#include "shell/tutorial/UseHintButtonsTip.h"

namespace Wordwheel::Scenes {

namespace {

constexpr int kTutorialSortingOrder = 10;  // above the game canvas (0)

// Runs `more` after whatever the hook did before.
void Chain(std::function<void()>& hook, std::function<void()> more) {
    hook = [before = std::move(hook), more = std::move(more)] {
        if (before) before();
        more();
    };
}

// Settled: the screen in view is the only one visible, its swipe or fade over.
bool ScreensSettled(Orlune::ScreenManager& screens) {
    Orlune::Screen* current = screens.CurrentScreen();
    for (const Platform::Ref<Orlune::Screen>& other : screens.screens)
        if (other && other.get() != current && other->IsVisible()) return false;
    return true;
}

// A level starts as the game screen swipes in, with the wheel's letters and the hint button
// still on their way: a tip takes their places once the screens have settled.
Platform::Routine TipOnceSettled(Platform::Ref<Orlune::FirstTutorial> tutorial,
                                 Platform::Ref<Orlune::ScreenManager> screens,
                                 void (Orlune::FirstTutorial::*tip)()) {
    // A named wait, not a temporary in the yield: the compiler destroys such temporaries twice.
    Platform::WaitUntil settled{[screens] { return !screens || ScreensSettled(*screens.get()); }};
    co_yield std::move(settled);
    if (tutorial) (tutorial.get()->*tip)();
}

}  // namespace

void BuildTutorial(Platform::Scene scene, Tessary::GameController* controller,
                   const TutorialTargets& targets, const ShellParts& shell) {
    using Platform::GameObject;
    using Platform::Ref;

    GameObject* canvas = GameObject::CreateInScene("TutorialCanvas", scene);
    canvas->AddComponent<Platform::Canvas>()->set_sortingOrder(kTutorialSortingOrder);
    Build::AddPhoneScaler(canvas);
    Orlune::FingerManager::Init(canvas->transform());

    GameObject* go = GameObject::CreateInScene("Tutorial", scene);
    auto* first = go->AddComponent<Orlune::FirstTutorial>();
    first->_controller = controller;
    first->_letterWheel = targets.wheel;
    first->_buttonPos = targets.playButton;
    first->_buttonHintPos = targets.hintButton;
    auto* tips = go->AddComponent<Orlune::UseHintButtonsTip>();
    for (Platform::RectTransform* b : targets.hintButtons) tips->_hintButtons.emplace_back(b);

    Tessary::GameControllerHooks& h = controller->hooks;
    const Ref<Orlune::FirstTutorial> tutorial(first);
    const Ref<Orlune::UseHintButtonsTip> timer(tips);
    Chain(h.showHintButtonTip, [tutorial] {
        if (tutorial) tutorial->ShowHintButtonTip();
    });
    Chain(h.startHintTipTimer, [timer] {
        if (timer) timer->StartTimer();
    });
    Chain(h.stopHintTipTimer, [timer] {
        if (timer) timer->StopTimer();
    });
    // The level-complete moment hides the hand (the popup that opens then does so too).
    auto before = std::move(h.showLevelCompletePopup);
    h.showLevelCompletePopup = [before = std::move(before),
                                tutorial](const Tessary::LevelCompleteData& data) {
        if (before) before(data);
        if (tutorial) tutorial->SetActiveTutorial(false);
    };

    // The shell: the hand follows the screen in view and steps aside for popups.
    if (Orlune::ScreenManager* screens = shell.screens.get()) {
        const Ref<Orlune::ScreenManager> screensRef(screens);
        first->currentScreenId = [screensRef] {
            return screensRef ? screensRef->CurrentScreenId() : std::string();
        };
        Chain(screens->hooks.backToHome, [tutorial, timer] {
            if (timer) timer->StopTimer();
            if (tutorial) tutorial->ShowPlayButtonTip();
        });
        Chain(screens->hooks.backFromHome, [tutorial] {
            if (tutorial) tutorial->SetActiveTutorial(false);
        });
    }
    if (Orlune::PopupManager* popups = shell.popups.get()) {
        auto previous = std::move(popups->hooks.setTutorialActive);
        popups->hooks.setTutorialActive = [previous = std::move(previous), tutorial](bool active) {
            if (previous) previous(active);
            if (tutorial) tutorial->SetActiveTutorial(active);
        };
    }
    // The menus start the tips as a level starts and switch the tutorial off on their way to
    // the pack list.
    if (Orlune::UIController* menus = shell.menus.get()) {
        menus->hooks.showLetterButtonsTip = [tutorial, screens = shell.screens] {
            if (tutorial)
                tutorial->StartCoroutine(TipOnceSettled(
                    tutorial, screens, &Orlune::FirstTutorial::ShowLetterButtonsTip));
        };
        menus->hooks.showHintButtonTip = [tutorial, screens = shell.screens] {
            if (tutorial)
                tutorial->StartCoroutine(
                    TipOnceSettled(tutorial, screens, &Orlune::FirstTutorial::ShowHintButtonTip));
        };
        menus->hooks.setActiveTutorial = [tutorial](bool active) {
            if (tutorial) tutorial->SetActiveTutorial(active);
        };
    }
}

}  // namespace Wordwheel::Scenes
