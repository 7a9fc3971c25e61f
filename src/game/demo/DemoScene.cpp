// DemoScene.cpp: building the demo scene: canvas, pictures, texts, the star mesh and the controls.
#include "game/demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/PngFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Wordwheel::Demo {

using namespace Platform;

namespace {

using Wordwheel::Scenes::PngSize;

// The pixel size is read from the PNG itself, so no caller has to know it. A file that can't be
// found and one whose size comes back as zero end the same way: a logged warning and a null
// sprite, which the caller must be ready to replace with a plain colour.
std::shared_ptr<Sprite> LoadSprite(const char* contentPath) {
    auto file = Resources::Resolve(contentPath, {".png"});
    Vector2 size = file ? PngSize(*file) : Vector2{};
    if (size.x <= 0 || size.y <= 0) {
        Debug::LogWarning(std::string("Demo: no picture at ") + contentPath +
                          "; drawing plain colour");
        return nullptr;
    }
    return Sprite::Create(contentPath, size);
}

// Places `go` at a layout rectangle given from the parent's top-left corner, y down.
void Place(GameObject* go, Rect r) {
    // With both anchors and the pivot on the parent's top-left corner, sizeDelta is the size
    // itself and the position is a plain offset from that corner.
    RectTransform* t = go->transform();
    t->set_anchorMin({0, 1});
    t->set_anchorMax({0, 1});
    t->set_pivot({0, 1});
    // Anchored y grows upwards while layout y grows downwards, hence the sign: kRed at (90, 310)
    // is stored as (90, -310).
    t->set_anchoredPosition({r.x, -r.y});
    t->set_sizeDelta({r.width, r.height});
}

// offsetMin moves the lower-left corner and offsetMax the upper-right one, so a margin on the
// right or top is a negative number: {30, 0} with {-30, 0} leaves 30 units free on both sides. The
// defaults fill the parent exactly.
void Stretch(GameObject* go, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    RectTransform* t = go->transform();
    t->StretchToParent();
    t->set_offsetMin(offsetMin);
    t->set_offsetMax(offsetMax);
}

// Leaves the raycast target as the component sets it; callers switch it off for pictures that are
// decoration and should not take presses.
Image* AddImage(GameObject* parent, const char* name, Color color, Rect r) {
    GameObject* go = GameObject::Create(name, parent);
    Place(go, r);
    Image* image = go->AddComponent<Image>();
    image->set_color(color);
    return image;
}

// Gives the text no rectangle, so the caller has to Stretch or Place it afterwards. Raycasts are
// off so that a press on a label goes to the control beneath it.
Text* AddText(GameObject* parent, const char* name, const std::string& text, int size, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* go = GameObject::Create(name, parent);
    Text* t = go->AddComponent<Text>();
    t->set_text(text);
    t->set_fontSize(size);
    t->set_color(color);
    t->set_alignment(alignment);
    t->set_raycastTarget(false);
    return t;
}

constexpr Color kInk{0.10f, 0.16f, 0.14f, 1};

// A short two-tone blip with a soft start and end, made in code so the demo needs no sound file.
std::shared_ptr<AudioClip> MakeBlip() {
    // A tenth of a second: 4410 mono frames.
    constexpr int kRate = 44100, kFrames = kRate / 10;
    auto clip = AudioClip::Create("blip", kFrames, 1, kRate);
    if (!clip) return nullptr;
    std::vector<float> samples(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch changes at frame 2205, which is t = 0.05 s. There 660 Hz has done 33 whole
        // cycles and 990 Hz would have done 49.5, so both sines are at zero and the join makes no
        // step in the wave.
        const float hz = i < kFrames / 2 ? 660.0f : 990.0f;
        // Ramps up over the first 400 frames, about 9 ms, and down over the last 400, to avoid
        // clicks at the edges. Frame 200 gets 0.5, the middle is held at 1, and the last frame,
        // 4409, gets 1 / 400. Dividing by a float matters: whole-number division would leave no
        // ramp.
        const float envelope = std::min(1.0f, std::min(i, kFrames - i) / 400.0f);
        samples[static_cast<size_t>(i)] = 0.3f * envelope * std::sin(2 * Mathf::PI * hz * t);
    }
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace

// --- The star ---

void StarGraphic::Update() {
    RectTransform* t = rectTransform();
    // Scaling by the frame's time keeps the speed independent of the frame rate; the default 20
    // degrees a second makes a full turn in 18 s. The remainder keeps the angle below 360, so a
    // long run doesn't lose float precision.
    t->set_localRotationZ(
        std::fmod(t->localRotationZ() + degreesPerSecond * Time::deltaTime(), 360.0f));
}

void StarGraphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = rectTransform()->rect();
    const Vector2 c = r.center();
    // Half the shorter side, so the tips stay inside a rectangle that isn't square. For kStar this
    // gives 200, and 90 for the inner corners at the default ratio.
    const float outer = std::min(r.width, r.height) * 0.5f;
    const float inner = outer * innerRatio;
    // Tips and inner corners alternate, so there are two corners for each point: 6 points make 12
    // corners, 30 degrees apart. Fewer than 3 points is raised to 3, which also keeps the angle's
    // divisor above zero.
    const int corners = std::max(3, points) * 2;
    auto corner = [&](int i) {
        // Starting at a quarter turn puts corner 0, a tip, straight up. The index may equal the
        // corner count: that is a full turn and an even number, so it lands on corner 0 again and
        // the last triangle closes the star.
        float angle = Mathf::PI / 2 + static_cast<float>(i) * 2 * Mathf::PI / corners;
        float radius = i % 2 == 0 ? outer : inner;
        return Vector2{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
    };
    const Color tint = color();
    // The graphic's own colour multiplies the gradient here and at the corners, so tinting or
    // fading the component affects the whole star.
    const Color centre = Layout::kStarCentre * tint;
    for (int i = 0; i < corners; ++i) {
        Color ci = (i % 2 == 0 ? Layout::kStarTip
                               : Color::Lerp(Layout::kStarCentre, Layout::kStarTip, 0.5f)) *
                   tint;
        // Follows the same even and odd rule as the corner before it, so two neighbouring
        // triangles agree on the colour of the edge they share and the gradient shows no seam.
        Color cj = ((i + 1) % 2 == 0 ? Layout::kStarTip
                                     : Color::Lerp(Layout::kStarCentre, Layout::kStarTip, 0.5f)) *
                   tint;
        UIVertex a{Vector3(c), centre, {0.5f, 0.5f}};
        UIVertex b{Vector3(corner(i)), ci, {}};
        UIVertex d{Vector3(corner(i + 1)), cj, {}};
        vh.AddTriangle(a, b, d);
    }
}

// --- The controller ---

void DemoController::Refresh() {
    // The controls are wired up before Build creates the status line, so a refresh without one has
    // to do nothing.
    if (!status) return;
    // Rounds to the nearest percent instead of cutting off: 0.666 shows as 67%, not 66%.
    status->set_text("Button " + std::to_string(clicks) + " · Sound " + (toggleOn ? "on" : "off") +
                     " · Volume " +
                     std::to_string(static_cast<int>(std::lround(sliderValue * 100))) + "%");
}

// --- Building ---

void Register() {
    // Nothing is built here; the scene manager is given the builder, so this has to come before
    // the scene is loaded by name.
    SceneManager::RegisterScene(kSceneName, &Build);
}

// The controller sits on the canvas and is the meeting point: each control's listener writes its
// news there, and the button, toggle and slider then refresh the status line. That line is made
// last, once the controls have set their starting values.
void Build(Scene scene) {
    GameObject* events = GameObject::CreateInScene("EventSystem", scene);
    events->AddComponent<EventSystem>();

    GameObject* canvasGo = GameObject::CreateInScene("Canvas", scene);
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();  // 1080 × 1920, matching width and height equally
    DemoController* controller = canvasGo->AddComponent<DemoController>();

    // Background: the whole texture stretched over the screen.
    GameObject* background = GameObject::Create("Background", canvasGo);
    Stretch(background);
    Image* bg = background->AddComponent<Image>();
    bg->set_sprite(LoadSprite(kBackgroundFile));
    // The colour is changed just for the missing picture, since it would tint a loaded one.
    if (!bg->sprite()) bg->set_color(Color::FromRgb(0x9cc9a9));

    // Texts.
    {
        GameObject* go = GameObject::Create("Title", canvasGo);
        Place(go, Layout::kTitle);
        Text* t = go->AddComponent<Text>();
        t->set_text("Wordwheel");
        t->set_fontSize(110);
        t->set_fontStyle(FontStyle::Bold);
        t->set_color(kInk);
        t->set_alignment(TextAnchor::MiddleCenter);
        t->set_raycastTarget(false);
        GameObject* cy = GameObject::Create("Cyrillic", canvasGo);
        Place(cy, Layout::kCyrillic);
        Text* c = cy->AddComponent<Text>();
        c->set_text("Слово за словом — <b>Ёж</b> и <color=#b02020>ЖУК</color>");
        c->set_fontSize(56);
        c->set_color(kInk);
        c->set_alignment(TextAnchor::MiddleCenter);
        c->set_raycastTarget(false);
    }

    // Plain colours, and white at half opacity through a canvas group.
    AddImage(canvasGo, "Red", Layout::kRedColor, Layout::kRed)->set_raycastTarget(false);
    AddImage(canvasGo, "Green", Layout::kGreenColor, Layout::kGreen)->set_raycastTarget(false);
    AddImage(canvasGo, "Blue", Layout::kBlueColor, Layout::kBlue)->set_raycastTarget(false);
    {
        Image* ghost = AddImage(canvasGo, "Ghost", Color::white(), Layout::kGhost);
        ghost->set_raycastTarget(false);
        // The image itself is opaque white; the group supplies the transparency, and the label,
        // being a child, fades with it.
        ghost->gameObject()->AddComponent<CanvasGroup>()->set_alpha(Layout::kGhostAlpha);
        Text* label = AddText(ghost->gameObject(), "Label", "half-transparent group", 40, kInk);
        Stretch(label->gameObject());
    }

    // A part of another texture, as an atlas sprite: a 400 × 400 square from its middle.
    {
        Image* picture = AddImage(canvasGo, "Picture", Color::white(), Layout::kPicture);
        picture->set_raycastTarget(false);
        auto file = Resources::Resolve(kPictureFile, {".png"});
        Vector2 size = file ? PngSize(*file) : Vector2{};
        // A smaller picture would give the square a negative origin. A missing file has size zero
        // and takes the plain colour too.
        if (size.x >= 400 && size.y >= 400) {
            // Half of what is left over goes on each side: a 1080 × 1920 picture would be cut from
            // (340, 760).
            Rect part{(size.x - 400) / 2, (size.y - 400) / 2, 400, 400};
            picture->set_sprite(Sprite::Create(kPictureFile, size, part));
        } else {
            picture->set_color(Color::FromRgb(0x3070a0));
        }
    }

    // The custom mesh.
    {
        GameObject* go = GameObject::Create("Star", canvasGo);
        Place(go, Layout::kStar);
        // Turning about its centre: the pivot goes to the middle, the rectangle stays put.
        go->transform()->set_pivot({0.5f, 0.5f});
        // Place measured from the top-left corner, so moving the pivot means moving the position
        // by half the size: (590, -560) becomes (790, -760).
        go->transform()->set_anchoredPosition({Layout::kStar.x + Layout::kStar.width / 2,
                                               -(Layout::kStar.y + Layout::kStar.height / 2)});
        go->AddComponent<StarGraphic>()->set_raycastTarget(false);
    }

    // Button.
    {
        Image* image = AddImage(canvasGo, "Button", Layout::kButtonColor, Layout::kButton);
        Button* button = image->gameObject()->AddComponent<Button>();
        Text* label = AddText(image->gameObject(), "Label", "Press me", 64, Color::white());
        Stretch(label->gameObject());
        AudioSource* blip = image->gameObject()->AddComponent<AudioSource>();
        blip->set_playOnAwake(false);
        blip->set_clip(MakeBlip());
        // The listener holds Refs, not raw pointers, so it can test whether each object is still
        // there. The two are tested separately: the blip doesn't depend on the controller.
        Ref<DemoController> c(controller);
        Ref<AudioSource> sound(blip);
        button->onClick().AddListener([c, sound] {
            if (sound) sound->Play();
            if (!c) return;
            ++c->clicks;
            c->Refresh();
        });
    }

    // Toggle: a box with a check mark and a label.
    {
        GameObject* go = GameObject::Create("Toggle", canvasGo);
        Place(go, Layout::kToggle);
        Toggle* toggle = go->AddComponent<Toggle>();
        Image* box = AddImage(go, "Box", Color::white(), {0, 0, 100, 100});
        // 15 + 70 + 15 fills the 100-unit box, which centres the mark.
        Image* check = AddImage(box->gameObject(), "Check", Layout::kGreenColor, {15, 15, 70, 70});
        check->set_raycastTarget(false);
        Text* label = AddText(go, "Label", "Sound", 56, kInk, TextAnchor::MiddleLeft);
        // Starts 30 units after the 100-unit box.
        Stretch(label->gameObject(), {130, 0}, {0, 0});
        toggle->set_targetGraphic(box);
        toggle->set_graphic(check);
        // Agrees with the controller's initial toggleOn, and being silent it doesn't count as a
        // change.
        toggle->SetIsOnWithoutNotify(false);
        Ref<DemoController> c(controller);
        toggle->onValueChanged().AddListener([c](bool on) {
            if (!c) return;
            ++c->toggleChanges;
            c->toggleOn = on;
            c->Refresh();
        });
    }

    // Slider: track, fill and handle.
    {
        GameObject* go = GameObject::Create("Slider", canvasGo);
        Place(go, Layout::kSlider);
        Slider* slider = go->AddComponent<Slider>();
        Image* track = AddImage(go, "Background", Color::FromRgb(0xd8e4dc), {0, 15, 800, 30});
        (void)track;
        GameObject* fillArea = GameObject::Create("Fill Area", go);
        // Insets of 15 in the 60-unit slider leave a strip 30 high, lying exactly over the track.
        Stretch(fillArea, {0, 15}, {0, -15});
        Image* fill = AddImage(fillArea, "Fill", Layout::kStarTip, {});
        Stretch(fill->gameObject());
        fill->set_raycastTarget(false);
        GameObject* handleArea = GameObject::Create("Handle Slide Area", go);
        // The inset is half the handle's width, so its centre runs from 30 to 770 and its edges
        // stay within the 800-unit track.
        Stretch(handleArea, {30, 0}, {-30, 0});
        Image* handle = AddImage(handleArea, "Handle", Color::white(), {});
        // The slider moves the anchors along x; the handle is 60 wide and as tall as its area.
        RectTransform* ht = handle->transform();
        ht->set_anchorMin({0, 0});
        ht->set_anchorMax({0, 1});
        ht->set_pivot({0.5f, 0.5f});
        ht->set_anchoredPosition({0, 0});
        ht->set_sizeDelta({60, 0});
        slider->set_fillRect(fill->transform());
        slider->set_handleRect(handle->transform());
        slider->set_targetGraphic(handle);
        slider->SetValueWithoutNotify(0.5f);
        // The silent set above calls no listener, so the controller's copy is written by hand; the
        // two values must be kept equal.
        controller->sliderValue = 0.5f;
        Ref<DemoController> c(controller);
        slider->onValueChanged().AddListener([c](float v) {
            if (!c) return;
            ++c->sliderChanges;
            c->sliderValue = v;
            c->Refresh();
        });
    }

    // Scroll view: a masked viewport over a column of rows.
    {
        Image* view = AddImage(canvasGo, "Scroll View", Color(1, 1, 1, 0.35f), Layout::kScroll);
        ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
        GameObject* viewport = GameObject::Create("Viewport", view->gameObject());
        Stretch(viewport);
        viewport->AddComponent<RectMask2D>();
        GameObject* content = GameObject::Create("Content", viewport);
        RectTransform* ct = content->transform();
        // Anchored and pivoted at the viewport's top edge, the content grows downwards as rows are
        // added, and its width follows the viewport. The zero height is a start value that the
        // size fitter replaces.
        ct->set_anchorMin({0, 1});
        ct->set_anchorMax({1, 1});
        ct->set_pivot({0.5f, 1});
        ct->set_anchoredPosition({0, 0});
        ct->set_sizeDelta({0, 0});
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->set_childControlWidth(true);
        column->set_childControlHeight(true);
        column->set_childForceExpandWidth(true);
        // Rows keep their preferred height instead of sharing out spare room. Heights pass
        // upwards: LayoutElement to column to size fitter. Twenty rows of 100 come to at least
        // 2000 units in a 440-unit view, so there is plenty to scroll.
        column->set_childForceExpandHeight(false);
        content->AddComponent<ContentSizeFitter>()->set_verticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < Layout::kRowCount; ++i) {
            GameObject* row = GameObject::Create("Row " + std::to_string(i + 1), content);
            row->AddComponent<LayoutElement>()->set_preferredHeight(Layout::kRowHeight);
            Image* rowImage = row->AddComponent<Image>();
            rowImage->set_color(i % 2 == 0 ? Color::FromRgb(0xf4f1e8) : Color::FromRgb(0xe2eee6));
            Text* label = AddText(row, "Label", "Row " + std::to_string(i + 1), 48, kInk,
                                  TextAnchor::MiddleLeft);
            Stretch(label->gameObject(), {40, 0}, {0, 0});
        }
        scroll->set_content(ct);
        scroll->set_viewport(viewport->transform());
        scroll->set_horizontal(false);
        scroll->set_vertical(true);
        scroll->set_movementType(ScrollRect::MovementType::Clamped);
        scroll->set_inertia(false);  // a script's drag leaves the list where it put it
        Ref<DemoController> c(controller);
        scroll->onValueChanged().AddListener([c](Vector2 position) {
            if (!c) return;
            // No refresh here, because the status line doesn't show the scroll position.
            ++c->scrollChanges;
            c->scrollPosition = position;
        });
    }

    // Status line at the bottom.
    {
        GameObject* go = GameObject::Create("Status", canvasGo);
        // The scroll view ends at 1420 + 440 = 1860, so this line fits between it and the bottom
        // edge at 1920.
        Place(go, {40, 1866, 1000, 50});
        Text* t = go->AddComponent<Text>();
        t->set_fontSize(40);
        t->set_color(kInk);
        t->set_alignment(TextAnchor::MiddleCenter);
        t->set_raycastTarget(false);
        controller->status = t;
        // Writes the first text, "Button 0 · Sound off · Volume 50%". It has to follow the slider
        // block, which sets the 0.5.
        controller->Refresh();
    }
}

}  // namespace Wordwheel::Demo
