// GameTutorial.cpp: building the tutorial's canvas and components and chaining them onto the
// controller's hooks.
#include "game/scenes/GameTutorial.h"

#include <functional>
#include <utility>

#include "game/scenes/GameSceneLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/LetterWheel.h"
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

}  // namespace

void BuildTutorial(Platform::Scene scene, Tessary::GameController* controller,
                   const TutorialTargets& targets) {
    using Platform::GameObject;
    using Platform::Ref;

    GameObject* canvas = GameObject::CreateInScene("TutorialCanvas", scene);
    canvas->AddComponent<Platform::Canvas>()->set_sortingOrder(kTutorialSortingOrder);
    canvas->AddComponent<Platform::CanvasScaler>()->set_referenceResolution(Layout::kReference);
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
    Chain(h.newLevelStarted, [tutorial] {
        if (tutorial) tutorial->ShowLetterButtonsTip();
    });
    Chain(h.showHintButtonTip, [tutorial] {
        if (tutorial) tutorial->ShowHintButtonTip();
    });
    Chain(h.startHintTipTimer, [timer] {
        if (timer) timer->StartTimer();
    });
    Chain(h.stopHintTipTimer, [timer] {
        if (timer) timer->StopTimer();
    });
    // The level-complete popup hides the hand as every popup does; until the popups are in the
    // scene, the moment it would show stands in for it.
    auto before = std::move(h.showLevelCompletePopup);
    h.showLevelCompletePopup = [before = std::move(before),
                                tutorial](const Tessary::LevelCompleteData& data) {
        if (before) before(data);
        if (tutorial) tutorial->SetActiveTutorial(false);
    };
}

}  // namespace Wordwheel::Scenes
