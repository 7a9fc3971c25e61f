// FrameworkTemplates.cpp: the framework panels' templates, built in code.
#include "game/scenes/FrameworkTemplates.h"

#include <map>
#include <memory>
#include <string>

#include "framework/core/DoSmoothInstruction.h"
#include "framework/core/ServiceFade.h"
#include "framework/core/ServiceMessage.h"
#include "framework/core/WarningPanel.h"
#include "framework/engagement/RateMeComponents.h"
#include "framework/engagement/RateMeModule.h"
#include "framework/scenes/SceneComponents.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTexts.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Wordwheel::Scenes {
namespace {

using namespace Build;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

// Builds the framework panels' object trees in code and serves them as prefabs by resource path.
// Registration puts the builders in a table keyed by path; a resource load looks its path up there
// and wraps the matching builder in a prefab. Each builder first gives the parent canvas the
// game's scaling, then makes its nodes under a root, and returns that root. The fade, message and
// warning builders attach the framework's own component last, when the whole subtree exists, and
// pass it no references to the nodes, so check that component before renaming a node.
constexpr Color kPanelFace = Color::white();
constexpr Color kAccent = Color::FromRgb(0x2f9e6e);
constexpr Color kQuiet = Color::FromRgb(0x8a969c);
constexpr Color kScrim{0, 0, 0, 0.55f};
constexpr Color kStarColor = Color::FromRgb(0xf2b705);
// Above the game's popups and the diagnostics menu's button, below the transition panels.
constexpr int kRateMeOrder = 500;

// The service canvas draws in the game's reference units, like the game's own canvas.
void ScaleLikeTheGame(GameObject* parent) {
    // Several builders may be given the same parent, so the scaler is added only where there is
    // none yet; a null parent is left alone.
    if (!parent) return;
    GameObject* canvas = parent;
    if (!canvas->GetComponent<Platform::CanvasScaler>())
        canvas->AddComponent<Platform::CanvasScaler>()->set_referenceResolution(Layout::kReference);
}

// The full-screen dark panel with its three loading indicators: the baton, the percent and the
// bar.
GameObject* BuildFade(GameObject* parent) {
    ScaleLikeTheGame(parent);
    GameObject* root = Node(Kelda::ServiceFade::kTemplate, parent);
    Fill(root);
    AddImage(root, nullptr, kFadeColor, false, true);  // blocks taps while dark
    root->AddComponent<Platform::CanvasGroup>();

    // A baton turning at a steady pace says "working" while the bar and the percent say how far.
    GameObject* baton = Node("LoadingSpinner", root);
    Place(baton, {540, 900}, {18, 120}, Anchor::kCenter);
    AddImage(baton, nullptr, kAccent);
    baton->AddComponent<Kelda::EndlessRotation>()->current_speed = {0, 0, -240};

    // The text starts empty, and the component added below belongs to the same node as the text.
    GameObject* percent = Node("LoadingPercent", root);
    Place(percent, {540, 1060}, {600, 80}, Anchor::kCenter);
    AddText(percent, "", 44, Color::white());
    percent->AddComponent<Kelda::SceneManagement::LoadingPercent>();

    GameObject* track = Node("LoadingBar", root);
    Place(track, {540, 1160}, {720, 16}, Anchor::kCenter);
    AddImage(track, nullptr, Color(1, 1, 1, 0.18f));
    GameObject* bar = Node("bar", track);
    // Both anchors sit on the track's left edge (x = 0) and span its full height (y from 0 to 1).
    // With zero offsets the bar is as tall as the track and has no width, so it starts empty.
    bar->transform()->set_anchorMin({0, 0});
    bar->transform()->set_anchorMax({0, 1});
    bar->transform()->set_offsetMin({0, 0});
    bar->transform()->set_offsetMax({0, 0});
    AddImage(bar, nullptr, kAccent);
    bar->AddComponent<Kelda::SceneManagement::LoadingProgressRect>();

    // The indicators start hidden. Only direct children are switched off; "bar" is hidden along
    // with its parent track. A new indicator has to be created above this loop, or it would start
    // visible.
    for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->SetActive(false);
    root->AddComponent<Kelda::ServiceFade>();
    return root;
}

// A strip near the foot of the screen, 1000 of the 1080 reference units wide, which leaves 40 at
// each side. Its text is empty until a message is shown.
GameObject* BuildMessage(GameObject* parent) {
    ScaleLikeTheGame(parent);
    GameObject* root = Node(Kelda::ServiceMessage::kTemplate, parent);
    Place(root, {540, 1840}, {1000, 70}, Anchor::kBottom);
    AddImage(root, nullptr, Color(0, 0, 0, 0.5f));
    GameObject* text = Node("Text", root);
    Fill(text, 12);
    AddText(text, "", 34, Color::white(), false);
    root->AddComponent<Kelda::ServiceMessage>();
    return root;
}

// Shared by the warning and rating boxes. The offset is from the middle of the box, with y
// pointing up. At x = 190 and -190 two buttons 340 wide leave a gap of 40 between them. The text
// node must stay named "label", because the rating dialog finds it by that name to localize it.
Platform::Button* AddBoxButton(GameObject* box, const char* name, Vector2 offset, Color face,
                               const std::string& label) {
    GameObject* go = Node(name, box);
    PlaceInParent(go, offset, {340, 110});
    Platform::Image* image = AddImage(go, nullptr, face, false, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(image);
    AddClickSound(button);
    GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, label, 42, Color::white());
    return button;
}

GameObject* BuildWarning(GameObject* parent) {
    ScaleLikeTheGame(parent);
    GameObject* root = Node(Kelda::WarningPanel::kTemplate, parent);
    Fill(root);
    AddImage(root, nullptr, kScrim, false, true);  // a tap here is the outside tap
    root->AddComponent<Platform::CanvasGroup>();

    // The box has its own canvas group besides the root's, so it can be faded apart from the
    // scrim. Its image takes taps as well, which keeps a tap on the box's empty face from counting
    // as an outside tap.
    GameObject* box = Node("Panel", root);
    PlaceInParent(box, {0, 0}, {900, 820});
    AddImage(box, nullptr, kPanelFace, false, true);
    box->AddComponent<Platform::CanvasGroup>();

    GameObject* title = Node("Title", box);
    PlaceInParent(title, {0, 330}, {820, 80});
    AddText(title, "", 52, Look::kInk);
    GameObject* image = Node("Image", box);
    PlaceInParent(image, {0, 170}, {160, 160});
    AddImage(image, nullptr, Color::FromRgb(0xd9534f));
    // Centred on the same point as the picture above and created after it, so with both active the
    // bar is drawn across the picture. The horizontal fill makes it a straight bar that grows by
    // fill amount, not by size.
    GameObject* progress = Node("Progress", box);
    PlaceInParent(progress, {0, 170}, {360, 24});
    Platform::Image* fill = AddImage(progress, nullptr, kAccent);
    fill->set_type(Platform::Image::Type::Filled);
    fill->set_fillMethod(Platform::Image::FillMethod::Horizontal);
    GameObject* message = Node("Message", box);
    PlaceInParent(message, {0, -10}, {820, 160});
    Platform::Text* text = AddText(message, "", 40, Look::kInk, false);
    text->set_horizontalOverflow(Platform::HorizontalWrapMode::Wrap);

    GameObject* toggleGo = Node("Toggle", box);
    PlaceInParent(toggleGo, {0, -150}, {600, 70});
    Platform::Image* check = AddImage(toggleGo, nullptr, Color(0.9f, 0.92f, 0.93f), false, true);
    auto* toggle = toggleGo->AddComponent<Platform::Toggle>();
    toggle->set_targetGraphic(check);
    GameObject* toggleLabel = Node("label", toggleGo);
    Fill(toggleLabel);
    AddText(toggleLabel, "", 34, Look::kInk, false);

    AddBoxButton(box, "Accept", {190, -300}, kAccent, "OK");
    AddBoxButton(box, "Cancel", {-190, -300}, kQuiet, "Cancel");
    root->AddComponent<Kelda::WarningPanel>();
    return root;
}

// The rating dialog: a dimmed screen, a box with the dialog's text, five stars (the last two
// count as a positive rating), the rate button (usable once a star is chosen) and close.
GameObject* BuildRateMe(GameObject* parent) {
    ScaleLikeTheGame(parent);
    GameObject* root = Node("RateMeCanvas", parent);
    Fill(root);
    // The panel script gets its order and background here, since the fields are set directly and
    // not looked up by name.
    auto* panel = root->AddComponent<Kelda::PanelScript>();
    panel->order = kRateMeOrder;
    panel->background =
        Platform::Ref<Platform::Image>(AddImage(root, nullptr, Color::black(), false, true));
    GameObject* box = Node("Panel", root);
    Place(box, {540, 960}, {900, 760}, Anchor::kCenter);
    AddImage(box, nullptr, kPanelFace, false, true);

    GameObject* text = Node("Text", box);
    PlaceInParent(text, {0, 190}, {780, 240});
    Platform::Text* t = AddText(text, "", 46, Look::kInk, true);
    t->set_horizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    text->AddComponent<Kelda::TextScript>()->text = Platform::Ref<Platform::Text>(t);

    constexpr int kStars = 5;
    constexpr float kStarSize = 120, kStarGap = 24;
    for (int i = 0; i < kStars; ++i) {
        GameObject* star = Node("Star" + std::to_string(i + 1), box);
        // Centres the row on the box: the step is 120 + 24 = 144, so the five stars stand at -288,
        // -144, 0, 144 and 288. The outer edges reach 348, inside the box's half width of 450.
        const float x = (static_cast<float>(i) - (kStars - 1) / 2.0f) * (kStarSize + kStarGap);
        PlaceInParent(star, {x, -10}, {kStarSize, kStarSize});
        Platform::Image* image = AddImage(star, nullptr, kStarColor, false, true);
        auto* button = star->AddComponent<Platform::Button>();
        button->set_targetGraphic(image);
        AddClickSound(button);
        GameObject* glyph = Node("glyph", star);
        Fill(glyph);
        AddText(glyph, "\u2605", 84, Color::white());
        auto* script = star->AddComponent<Kelda::StarScript>();
        // Counting from zero, indexes 3 and 4 are the nodes "Star4" and "Star5".
        script->positive = i >= 3;
        script->starImage = Platform::Ref<Platform::Image>(image);
        script->btn = Platform::Ref<Platform::Button>(button);
    }

    Platform::Button* rate = AddBoxButton(box, "Rate", {190, -260}, kAccent, "RATE");
    // The text given to the button is replaced through its text key; the lookup relies on the
    // child name set in AddBoxButton.
    LocalizeText(rate->gameObject()->FindChild("label"), TextKeys::kRate, true);
    auto* rateScript = rate->gameObject()->AddComponent<Kelda::RateButtonScript>();
    rateScript->btn = Platform::Ref<Platform::Button>(rate);
    Platform::Button* close = AddBoxButton(box, "Close", {-190, -260}, kQuiet, "CLOSE");
    LocalizeText(close->gameObject()->FindChild("label"), TextKeys::kClose, true);
    close->gameObject()->AddComponent<Kelda::CloseButton>()->btn =
        Platform::Ref<Platform::Button>(close);
    return root;
}

}  // namespace

void RegisterFrameworkTemplates() {
    // Static, because the loader below uses the table without capturing it, long after this
    // function has returned. The keys must equal the requested paths exactly; the rating dialog's
    // key carries its module's folder in front.
    static const std::map<std::string, Platform::Prefab::Builder> builders = {
        {Kelda::ServiceFade::kTemplate, &BuildFade},
        {Kelda::ServiceMessage::kTemplate, &BuildMessage},
        {Kelda::WarningPanel::kTemplate, &BuildWarning},
        {std::string(Kelda::RateMeModule::resourcesFolderName) + "RateMeCanvas", &BuildRateMe},
    };
    Platform::Resources::RegisterLoader<Platform::Prefab>(
        [](const std::string& path) -> std::shared_ptr<Platform::Prefab> {
            auto it = builders.find(path);
            // A path outside the table gives null, meaning this loader has no such prefab.
            if (it == builders.end()) return nullptr;
            return std::make_shared<Platform::Prefab>(it->first, it->second);
        });
}

}  // namespace Wordwheel::Scenes
