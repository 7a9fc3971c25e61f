// HiddenWindow.cpp: the diagnostics window's steps, controls and closing.
#include "framework/core/HiddenWindow.h"

#include <algorithm>
#include <exception>

#include "framework/core/CanvasBuilder.h"
#include "framework/core/DeviceInformation.h"
#include "framework/core/HiddenInformation.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/TestHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Kelda {
namespace {

using Platform::GameObject;
using Platform::Rect;

// Builds a scrolling diagnostics panel in stages, one per Update, and runs its buttons until
// another scene is loaded. Open creates the component and sets the fields that the first stage
// reads; Step then lays out the frame, the information text, the controls and the extension
// blocks. contentHeight_ is the cursor shared by these stages: each places its part there and
// moves it down. The sorted extension list is taken once and serves both the layout and Close, so
// later registrations do not reach an open window.
constexpr float kMargin = 20;
constexpr float kGap = 10;
constexpr float kWidth = CanvasBuilder::kReference.x;

// Places a cell by index, left to right and then down. With 4 a row, index 5 is column 1 of row 1:
// its top is top + 70 and its height 60, the gap being taken out of the row height. perRow must
// not be zero.
Rect Cell(float top, int index, int perRow) {
    const float w = (kWidth - 2 * kMargin - (perRow - 1) * kGap) / perRow;
    return {kMargin + (w + kGap) * (index % perRow),
            top + HiddenWindow::kRowHeight * (index / perRow), w, HiddenWindow::kRowHeight - kGap};
}

}  // namespace

std::function<void()>& HiddenWindow::rateApp() {
    static std::function<void()> hook;
    return hook;
}

HiddenWindow* HiddenWindow::Open(std::string backToSceneName) {
    GameObject* canvas =
        CanvasBuilder::Canvas(kCanvasName, 50, Platform::SceneManager::GetActiveScene());
    auto* window = canvas->AddComponent<HiddenWindow>();
    window->backToSceneName = std::move(backToSceneName);
    HiddenInformation::set_isOpened(true);
    // The canvas height times the part of the screen above the safe area.
    const float screenHeight = static_cast<float>(std::max(1, Platform::Screen::height()));
    const Rect safe = Platform::Screen::safeArea();
    // With a screen 2400 high and a safe area ending at 2280, the offset is 120/2400, or 5 percent
    // of the reference height. The lower bound of 1 on the screen height prevents a division by
    // zero.
    window->safeAreaTopOffset =
        CanvasBuilder::kReference.y * (screenHeight - safe.yMax()) / screenHeight;
    window->root_ = canvas;
    return window;
}

void HiddenWindow::Update() {
    if (!built()) Step();
}

// Clears the flag here and not in Close, so it is also reset when the window goes away by another
// route, such as its scene being unloaded.
void HiddenWindow::OnDestroy() {
    HiddenInformation::set_isOpened(false);
}

// Runs one extension call and turns anything it throws into a log line. Step advances step_ only
// at its end, so an exception that escaped would leave the window on the same stage.
void HiddenWindow::Attach(const Extension& e, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(),
                                           std::string("Hidden menu attach ") + ToString(e.type) +
                                               " extension failed. Target: " + e.target);
    }
}

std::string HiddenWindow::InformationText(const std::vector<Extension>& extensions) {
    const DeviceInformation d = DeviceInformation::Read();
    std::string text =
        Platform::Application::identifier() + ": <b>" + Platform::Application::version() + "</b>\n";
    text += std::string("Engine: <b>") + d.graphicsDevice + "</b> Prototype: <b>" +
            kFrameworkVersion + "</b>\n";
    text += "Core: " + std::to_string(d.processorCount) + "x" +
            (d.processorFrequencyHz > 0 ? std::to_string(d.processorFrequencyHz) : "unknown ") +
            "hz " + d.operatingSystem + " RAM: " +
            (d.systemMemoryMB > 0 ? std::to_string(d.systemMemoryMB) + " MB" : "unknown") +
            " GPU: " + d.graphicsDevice + "\n";
    for (const Extension& e : extensions) {
        if (e.type != HiddenMenuExtension::BuildInfo || !e.buildInfo) continue;
        try {
            // The call finishes before the append, so an extension that throws adds no partial
            // line.
            text += e.buildInfo() + "\n";
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(),
                                               std::string("Hidden menu attach BuildInfo "
                                                           "extension failed. Target: ") +
                                                   e.target);
        }
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Trailing newlines are gone by now; Step would otherwise count an empty last line and reserve
    // height for it.
    return text;
}

// Runs the stage numbered step_ and then advances it. After stage 4 step_ is 5, built() turns true
// and Update stops calling. The order is fixed: stage 0 creates content_, stage 1 fills
// extensions_, and the later stages use both.
void HiddenWindow::Step() {
    switch (step_) {
        case 0: {
            contentHeight_ = safeAreaTopOffset + 5;
            GameObject* main = CanvasBuilder::Stretched("Main", root_, {0, 0}, {1, 1});
            CanvasBuilder::Panel(main, {0, 0.208f, 0.208f, 1});
            GameObject* view = CanvasBuilder::Stretched("RectView", main, {0, 0}, {1, 1});
            content_ = CanvasBuilder::Element("Content", view, {0, 0, kWidth, 1920});
            auto* scroll = view->AddComponent<Platform::ScrollRect>();
            scroll->set_content(content_->transform());
            scroll->set_viewport(view->transform());
            scroll->set_horizontal(false);
            loading_ = CanvasBuilder::Element("Loading", main, {40, 900, kWidth - 80, 70});
            CanvasBuilder::Panel(loading_, {0.6f, 0.6f, 0.6f, 0.7f}, false);
            GameObject* bar = CanvasBuilder::Stretched("Progress", loading_, {0, 0}, {0.4f, 1});
            progress_ = CanvasBuilder::Panel(bar, {0.3f, 1, 0.3f, 1}, false);
            break;
        }
        case 1:
            extensions_ = HiddenMenuExtensions::Sorted();
            break;
        case 2: {
            const std::string text = InformationText(extensions_);
            // Lines as shown: a long line wraps at about 70 characters of this size.
            float lines = 0;
            size_t start = 0;
            // The test is <= so that an empty text still counts as one line; at the end of the
            // text start becomes size + 1 and the loop stops.
            while (start <= text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                // 150 characters count as 1 + 150 / 70 = 3 lines. Exactly 70 count as 2, and
                // characters of the bold tags count too, so this is an estimate.
                lines += static_cast<float>(1 + (end - start) / 70);
                start = end + 1;
            }
            GameObject* info = CanvasBuilder::Element(
                "Information", content_,
                {kMargin, contentHeight_, kWidth - 2 * kMargin, kLineHeight * lines});
            information_ = CanvasBuilder::Label(info, text, 24);
            information_->set_horizontalOverflow(Platform::HorizontalWrapMode::Wrap);
            contentHeight_ += kLineHeight * lines + kGap;
            break;
        }
        case 3:
            BuildControls();
            break;
        case 4: {
            for (const Extension& e : extensions_) {
                if (e.type != HiddenMenuExtension::GUIBlock || !e.block) continue;
                // The block answers the new absolute height, not an amount to add. If it throws,
                // the height stays and the next block starts at the same place.
                Attach(e, [&] { contentHeight_ = e.block(content_, contentHeight_); });
            }
            Platform::Object::Destroy(loading_);
            loading_ = nullptr;
            content_->transform()->set_sizeDelta({kWidth, std::max(1920.0f, contentHeight_)});
            break;
        }
    }
    ++step_;
    // step_ is already advanced: after stage 0 it is 1 and the bar goes to 0.5, after stage 3 it
    // is 4 and the bar is full. After stage 4 the test fails, which keeps progress_ from being
    // used once its parent loading_ is destroyed.
    if (progress_ && step_ <= kLastStep) {
        static constexpr float kProgress[] = {0.4f, 0.5f, 0.7f, 0.9f, 1.0f};
        progress_->transform()->set_anchorMax({kProgress[std::min(step_, kLastStep)], 1});
    }
}

// Lays out the control area from its own top edge, so heights here are relative to the area. It is
// created with height 0 and gets its real size at the end, when the number of rows is known.
void HiddenWindow::BuildControls() {
    const float top = contentHeight_;
    GameObject* area = CanvasBuilder::Element("Controls", content_, {0, top, kWidth, 0});
    // The button callbacks hold this Ref instead of a bare pointer and test it before each use,
    // since the window may be destroyed first.
    Platform::Ref<HiddenWindow> self(this);
    // The first row: the window's own controls.
    CanvasBuilder::Button(area, "Rate app", Cell(0, 0, 4), [] {
        if (rateApp())
            rateApp()();
        else
            Platform::Debug::Log("[HiddenMenu] Rate app: this build has no review flow");
    });
    CanvasBuilder::Toggle(area, "Test Helper", Cell(0, 1, 4), TestHelper::Instance() != nullptr,
                          [](bool on) { TestHelper::SetEnabled(on); });
    CanvasBuilder::Button(area, "Clear data", Cell(0, 2, 4), [self] {
        if (self) self->ClearData();
    });
    CanvasBuilder::Button(area, "Close", Cell(0, 3, 4), [self] {
        if (self) self->Close();
    });
    float height = kRowHeight;
    // The Utility controls, 7 a row on a wide screen and 4 on a tall one.
    const int perRow = Platform::Screen::width() > Platform::Screen::height() ? 7 : 4;
    int index = 0;
    for (const Extension& e : extensions_) {
        if (e.type != HiddenMenuExtension::Utility || !e.control) continue;
        const Rect cell = Cell(height, index, perRow);
        Attach(e, [&] { e.control(area, cell); });
        // Counted even when the extension threw, so its cell stays empty and the others keep their
        // places.
        ++index;
    }
    // Rounds up to whole rows: 5 controls at 4 a row give (5 + 3) / 4 = 2 rows, and none give 3 /
    // 4 = 0.
    height += kRowHeight * static_cast<float>((index + perRow - 1) / perRow);
    // Rows of code that subscribed, then the GUILine extensions.
    try {
        // The try surrounds the whole loop, so a subscriber that throws ends it. The height has
        // not moved past that row, and the first GUILine row starts there.
        for (const auto& row : HiddenInformation::onCreateGUI().GetInvocationList()) {
            row(area, {kMargin, height, kWidth - 2 * kMargin, kRowHeight - kGap});
            height += kRowHeight;
        }
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "HiddenMenu onCreateGUI");
    }
    for (const Extension& e : extensions_) {
        if (e.type != HiddenMenuExtension::GUILine || !e.control) continue;
        const Rect row{kMargin, height, kWidth - 2 * kMargin, kRowHeight - kGap};
        Attach(e, [&] { e.control(area, row); });
        height += kRowHeight;
    }
    area->transform()->set_sizeDelta({kWidth, height});
    contentHeight_ = top + height;
}

void HiddenWindow::ClearData() {
    // confirm_ doubles as the sign that the question is open, so repeated presses do not stack a
    // second one.
    if (confirm_) return;
    // Deleting every preference cannot be undone: it waits for a second, deliberate press.
    confirm_ = CanvasBuilder::Element("ConfirmClearData", root_, {0, 0, kWidth, 1920});
    CanvasBuilder::Panel(confirm_, {0, 0, 0, 0.75f});
    GameObject* box = CanvasBuilder::Element("Box", confirm_, {140, 700, 800, 420});
    CanvasBuilder::Panel(box, {0.15f, 0.15f, 0.18f, 1});
    GameObject* question = CanvasBuilder::Element("Question", box, {20, 20, 760, 200});
    CanvasBuilder::Label(question, "Delete every saved preference?\nThis cannot be undone.", 40);
    Platform::Ref<HiddenWindow> self(this);
    CanvasBuilder::Button(box, "Yes, clear", {40, 260, 340, 120}, [self] {
        if (self) self->ConfirmClearData();
    });
    CanvasBuilder::Button(box, "Keep", {420, 260, 340, 120}, [self] {
        if (!self || !self->confirm_) return;
        Platform::Object::Destroy(self->confirm_);
        self->confirm_ = nullptr;
    });
}

void HiddenWindow::ConfirmClearData() {
    // Deletes only while the question is open; a call without ClearData before it does nothing.
    if (!confirm_) return;
    Platform::PlayerPrefs::DeleteAll();
    Platform::PlayerPrefs::Save();
    Platform::Debug::Log("[HiddenMenu] Every preference was deleted");
    Platform::Object::Destroy(confirm_);
    confirm_ = nullptr;
}

void HiddenWindow::Close() {
    // The scene load is asynchronous and the window stays up meanwhile; the flag keeps a second
    // press from running the OnClosed extensions and the load again.
    if (closing_) return;
    closing_ = true;
    for (const Extension& e : extensions_) {
        if (e.type != HiddenMenuExtension::OnClosed || !e.closed) continue;
        Attach(e, e.closed);
    }
    auto op = Platform::SceneManager::LoadSceneAsync(backToSceneName);
    if (!op) return;
    // The test waits for the load to finish, as until then the menu scene's own event system may
    // still be the current one. The callback captures nothing, so it does not depend on the window
    // still existing.
    op->OnCompleted([](Platform::AsyncOperation&) {
        if (!Platform::EventSystem::current())
            Platform::GameObject::Create("EventSystem")->AddComponent<Platform::EventSystem>();
    });
}

}  // namespace Kelda
