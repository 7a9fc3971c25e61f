// PanelTemplates.h: bare templates of the framework panels ("FadeScreen" with one loading
// indicator child, "ServiceMessage", "WarningPanel" with every part) served through Resources,
// and the reset of every scene-flow service, for the framework's panel and loader tests.
#pragma once

#include <memory>
#include <string>

#include "framework/core/FrameworkTexts.h"
#include "framework/core/ILoadable.h"
#include "framework/core/ServiceFade.h"
#include "framework/core/ServiceMessage.h"
#include "framework/core/WarningPanel.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace TestSupport {

// Builds small stand-alone panel hierarchies in code and serves them as prefabs, so panel and
// loader tests need no asset files. Each builder names its root after the panel's template
// constant, adds the children, and attaches the panel component last. RegisterPanelTemplates maps
// those same constants to the builders through the Resources loader. ResetSceneFlow removes that
// loader again along with the scene-flow state, so a fixture that needs both must reset first and
// register afterwards.
inline Platform::GameObject* Child(Platform::GameObject* parent, const char* name) {
    return Platform::GameObject::Create(name, parent);
}

inline Platform::GameObject* BuildFadeTemplate(Platform::GameObject* parent) {
    auto* root = Child(parent, Kelda::ServiceFade::kTemplate);
    root->AddComponent<Platform::Image>()->set_color({0.1f, 0.2f, 0.3f, 1});
    root->AddComponent<Platform::CanvasGroup>();
    // The indicator starts hidden, so a test that sees it active knows it was switched on later.
    Child(root, "indicator")->SetActive(false);
    // Added once the image, canvas group and indicator exist, so a lookup made as early as its
    // creation finds them.
    root->AddComponent<Kelda::ServiceFade>();
    return root;
}

inline Platform::GameObject* BuildMessageTemplate(Platform::GameObject* parent) {
    auto* root = Child(parent, Kelda::ServiceMessage::kTemplate);
    Child(root, "Text")->AddComponent<Platform::Text>();
    root->AddComponent<Kelda::ServiceMessage>();
    return root;
}

// The child names are part of the template: renaming one, or moving it out of "Panel", changes
// what a lookup by name or path finds. The root and the box each carry a canvas group of their
// own, so their opacity can differ.
inline Platform::GameObject* BuildWarningTemplate(Platform::GameObject* parent) {
    auto* root = Child(parent, Kelda::WarningPanel::kTemplate);
    root->AddComponent<Platform::CanvasGroup>();
    auto* box = Child(root, "Panel");
    box->AddComponent<Platform::CanvasGroup>();
    Child(box, "Title")->AddComponent<Platform::Text>();
    Child(box, "Message")->AddComponent<Platform::Text>();
    auto* toggle = Child(box, "Toggle");
    toggle->AddComponent<Platform::Toggle>();
    Child(toggle, "label")->AddComponent<Platform::Text>();
    Child(box, "Image")->AddComponent<Platform::Image>();
    Child(box, "Progress")->AddComponent<Platform::Image>();
    // Both buttons get the same shape, with the text on a "label" child as for the toggle.
    for (const char* name : {"Accept", "Cancel"}) {
        auto* button = Child(box, name);
        button->AddComponent<Platform::Button>();
        Child(button, "label")->AddComponent<Platform::Text>();
    }
    root->AddComponent<Kelda::WarningPanel>();
    return root;
}

// Each prefab is given a builder's address, not a finished object, so no hierarchy is built at
// registration. The loader serves the prefab type as a whole and chooses by exact path.
inline void RegisterPanelTemplates() {
    Platform::Resources::RegisterLoader<Platform::Prefab>(
        [](const std::string& path) -> std::shared_ptr<Platform::Prefab> {
            if (path == Kelda::ServiceFade::kTemplate)
                return std::make_shared<Platform::Prefab>(path, &BuildFadeTemplate);
            if (path == Kelda::ServiceMessage::kTemplate)
                return std::make_shared<Platform::Prefab>(path, &BuildMessageTemplate);
            if (path == Kelda::WarningPanel::kTemplate)
                return std::make_shared<Platform::Prefab>(path, &BuildWarningTemplate);
            // Any other path yields null, so a test that loads a further prefab has to supply its
            // own loader.
            return nullptr;
        });
}

inline void ResetSceneFlow() {
    Kelda::SceneManagement::SceneLoaderBase::ResetForTests();
    Kelda::SceneManagement::SceneLoader::ResetForTests();
    // This setting has no reset call here, so it's put back to 30 s by hand in case a test
    // shortened it.
    Kelda::SceneManagement::TransitionHandler::set_ads_wait_timeout(30.0f);
    Kelda::ServiceFade::ResetForTests();
    Kelda::FrameworkTexts::ResetForTests();
    Kelda::LoadableRegistry::ResetForTests();
    // A null loader takes the place of the templates' one, so panels registered by one test aren't
    // served to the next.
    Platform::Resources::RegisterLoader<Platform::Prefab>(nullptr);
}

}  // namespace TestSupport
