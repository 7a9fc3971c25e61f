// TestHelper.cpp: the overlay's text, panel, slider and error log.
#include "framework/core/TestHelper.h"

#include <cmath>
#include <cstdio>

#include "framework/core/CanvasBuilder.h"
#include "framework/core/FullScreenAdVisibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Clock.h"
#include "platform/services/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystemHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Kelda {
namespace {

using Platform::GameObject;

// Lets the overlay's button be dragged out of the way of what it covers.
class DragHandle : public Platform::Behaviour, public Platform::IDragHandler {
public:
    // The pointer's movement is divided by the canvas scale before it is added, so the button
    // keeps pace with the finger: at scale 2 a drag of 30 moves the anchored position by 15. With
    // no canvas above it, or a scale of 0 or less, the divisor falls back to 1, which also rules
    // out a division by zero.
    void OnDrag(Platform::PointerEventData& e) override {
        Platform::RectTransform* t = gameObject()->transform();
        Platform::Canvas* canvas = gameObject()->GetComponentInParent<Platform::Canvas>();
        const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
        t->set_anchoredPosition(t->anchoredPosition() + e.delta * (1.0f / scale));
    }
};

// A plain function rather than a lambda, so that OnAgentDestroy can hand the same pointer to
// Remove. The overlay is looked up at each call, and the hiding half of an ad (visible false) is
// not counted.
void CountShownAd(bool visible) {
    if (TestHelper* helper = TestHelper::Instance(); helper && visible) ++helper->interShownCount;
}

// The colour is chosen from the unrounded rate while the text shows the rounded one, so 49.7 reads
// "50" and is still orange, and 14.6 reads "15" in red.
std::string FpsText(float fps) {
    const std::string n = std::to_string(static_cast<int>(std::lround(fps)));
    if (fps < 15) return "<color=red>" + n + "</color>";
    if (fps < 50) return "<color=orange>" + n + "</color>";
    return n;
}

}  // namespace

void TestHelper::SetEnabled(bool on) {
    if (on) {
        CheckAgent();
        return;
    }
    // This destroys the helper component; its canvas is taken down by OnAgentDestroy.
    if (TestHelper* helper = Instance()) Platform::Object::Destroy(helper);
}

float TestHelper::FrameRate(float frameSeconds) {
    return frameSeconds > 0 ? 1.0f / frameSeconds : 0.0f;
}

// Flooring comes before halving, so the scale moves in steps of 0.5: a slider at 3.7 gives 3 and
// then 1.5, and anything below 1 gives 0, which stops game time.
float TestHelper::TimeScaleFor(float sliderValue) {
    return std::floor(sliderValue) * 0.5f;
}

void TestHelper::OnAgentAwake() {
    logListener_ =
        Platform::Debug::AddListener([this](Platform::LogType type, const std::string& m) {
            if (type != Platform::LogType::Error && type != Platform::LogType::Exception) return;
            // Runs on the logging thread, under the log's lock: only record.
            std::lock_guard lock(mutex_);
            // The counter grows for each error while the buffer below drops its oldest entries.
            // After 250 errors between two frames the total still rises by 250, though 100 texts
            // are left.
            ++incomingCount_;
            std::string entry = "-- ";
            size_t start = 0;
            bool first = true;
            // Splits the message at line breaks and skips empty lines, so "a\n\nb" is stored as
            // "-- a\n > b". The last line has no break after it: end becomes the message's size,
            // start then passes it and the loop ends. An empty message leaves just "-- ".
            while (start <= m.size()) {
                size_t end = m.find('\n', start);
                if (end == std::string::npos) end = m.size();
                if (end > start) {
                    if (!first) entry += "\n > ";
                    entry.append(m, start, end - start);
                    first = false;
                }
                start = end + 1;
            }
            incoming_.push_back(std::move(entry));
            if (incoming_.size() > kMaxErrors) incoming_.pop_front();
        });
    FullScreenAdVisibility::OnChanged().Add(&CountShownAd);
    sceneLoadedAt_ = Platform::Time::realtimeSinceStartup();
    sceneListener_ =
        Platform::SceneManager::AddActiveSceneChanged([this](Platform::Scene, Platform::Scene) {
            sceneLoadedAt_ = Platform::Time::realtimeSinceStartup();
        });

    // Over everything, the ad service's full-screen views included: it counts those ads.
    canvas_ = CanvasBuilder::Canvas("TestHelper", 40000);
    // The controls' callbacks hold this Ref instead of a bare pointer and test it before use, so a
    // click that arrives after the helper is gone does nothing.
    Platform::Ref<TestHelper> self(this);
    button_ = CanvasBuilder::Button(canvas_, "FPS", {20, 160, 160, 70}, [self] {
        if (self) self->TogglePanel();
    });
    button_->gameObject()->AddComponent<DragHandle>();
    buttonLabel_ = button_->gameObject()->GetChild(0)->GetComponent<Platform::Text>();
    panel_ = CanvasBuilder::Element("Panel", canvas_, {20, 240, 700, 380});
    CanvasBuilder::Panel(panel_, {0, 0, 0, 0.7f});
    label_ = CanvasBuilder::Label(CanvasBuilder::Element("Text", panel_, {15, 10, 670, 150}), "",
                                  30, {1, 1, 1, 1}, Platform::TextAnchor::UpperLeft);
    GameObject* sliderGo = CanvasBuilder::Element("TimeScale", panel_, {15, 180, 450, 60});
    CanvasBuilder::Panel(sliderGo, {0.4f, 0.4f, 0.4f, 1});
    GameObject* fill = CanvasBuilder::Stretched("Fill", sliderGo, {0, 0}, {0, 1});
    CanvasBuilder::Panel(fill, {0.3f, 0.8f, 0.3f, 1}, false);
    auto* slider = sliderGo->AddComponent<Platform::Slider>();
    slider->set_fillRect(fill->transform());
    slider->set_minValue(0);
    slider->set_maxValue(6);
    // The inverse of TimeScaleFor: a running scale of 1 puts the slider at 2, and 1.5 puts it at
    // 3. It is set without notifying because placing the slider must not count as the first
    // change, which would raise OnFirstTimeScaleChange.
    slider->SetValueWithoutNotify(2 * Platform::Time::timeScale());
    slider->onValueChanged().AddListener([self](float v) {
        if (self) self->SetTimeScale(v);
    });
    scaleLabel_ =
        CanvasBuilder::Label(CanvasBuilder::Element("Scale", panel_, {480, 180, 205, 60}), "", 30);
    errorsButton_ = CanvasBuilder::Button(panel_, "ERRORS: 0", {15, 260, 670, 100}, [self] {
        if (self) self->ShowErrors(!self->openErrorsLog);
    });
    errorsLabel_ = errorsButton_->gameObject()->GetChild(0)->GetComponent<Platform::Text>();
    // Hidden until there is something to show; Refresh turns it on once errorsCount is above 0.
    errorsButton_->gameObject()->SetActive(false);
    ShowScale();
    Refresh();
    panel_->SetActive(open_);
}

// The log and scene listeners captured this object, so they have to be removed before it goes
// away; a line logged later would otherwise write into a dead buffer. The canvas may already be
// gone, hence the test.
void TestHelper::OnAgentDestroy() {
    Platform::Debug::RemoveListener(logListener_);
    Platform::SceneManager::RemoveListener(sceneListener_);
    FullScreenAdVisibility::OnChanged().Remove(&CountShownAd);
    if (canvas_) Platform::Object::Destroy(canvas_);
}

std::string TestHelper::errorsList() const {
    std::string out;
    for (const std::string& e : errors_) out += e + "\n\n";
    return out;
}

// Moves what the log listener gathered into errors_, which the main thread alone touches, so
// errorsList can read it without the lock. Entries are added one by one and the oldest dropped
// past the limit: 80 kept plus 30 new leaves the latest 100, while errorsCount still rises by 30.
void TestHelper::TakeErrors() {
    std::lock_guard lock(mutex_);
    if (incomingCount_ == 0) return;
    errorsCount += incomingCount_;
    incomingCount_ = 0;
    for (std::string& e : incoming_) {
        errors_.push_back(std::move(e));
        if (errors_.size() > kMaxErrors) errors_.pop_front();
    }
    incoming_.clear();
}

void TestHelper::TogglePanel() {
    open_ = !open_;
    panel_->SetActive(open_);
    // Redraws at once, so the button changes between "Hide" and the frame rate without waiting for
    // the next one-second update.
    Refresh();
}

SafeEvent<void()>& TestHelper::OnFirstTimeScaleChange() {
    // The event lives outside any overlay, so subscribers can attach before one exists and stay
    // attached when it is switched off.
    static SafeEvent<void()> event;
    return event;
}

void TestHelper::SetTimeScale(float sliderValue) {
    Platform::Time::set_timeScale(TimeScaleFor(sliderValue));
    if (firstChange) {
        // The flag is cleared before the event is raised, so a subscriber that sets the time scale
        // again does not raise it a second time. The new scale is already in force when
        // subscribers run.
        firstChange = false;
        OnFirstTimeScaleChange().Invoke();
    }
    ShowScale();
}

void TestHelper::ShowScale() {
    char buf[48];
    std::snprintf(buf, sizeof buf, "<b>Scale x%.1f</b>", Platform::Time::timeScale());
    if (scaleLabel_) scaleLabel_->set_text(buf);
}

void TestHelper::ShowErrors(bool show) {
    openErrorsLog = show;
    // The log view is built the first time it is asked for, then kept and merely switched on and
    // off. Its text is filled again at each opening.
    if (show && !errorView_) {
        errorView_ = CanvasBuilder::Element("ErrorsLog", canvas_, {0, 640, 1080, 1280});
        CanvasBuilder::Panel(errorView_, {0, 0, 0, 0.9f});
        errorText_ =
            CanvasBuilder::Label(CanvasBuilder::Element("Text", errorView_, {20, 20, 1040, 1240}),
                                 "", 24, {1, 0.8f, 0.8f, 1}, Platform::TextAnchor::UpperLeft);
        errorText_->set_horizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    }
    if (errorView_) errorView_->SetActive(show);
    if (show && errorText_) errorText_->set_text(errorsList());
}

void TestHelper::Refresh() {
    const Platform::LocalDateTime now = Platform::Clock::NowLocal();
    const float sceneSeconds = Platform::Time::realtimeSinceStartup() - sceneLoadedAt_;
    char clock[16];
    // Minutes and seconds without the hour: 14:05:09 is shown as "05:09".
    std::snprintf(clock, sizeof clock, "%02d:%02d", now.minute, now.second);
    text_ = "Scene: <b>" + Platform::SceneManager::GetActiveScene().name() +
            "</b> : " + std::to_string(static_cast<int>(sceneSeconds)) + " sec" + "\nInter count " +
            std::to_string(interShownCount) + "\nTime: " + clock + " FPS: " + FpsText(lastFPS);
    if (!additionalLine.empty()) text_ += "\n" + additionalLine;
    if (label_) label_->set_text(text_);
    if (buttonLabel_) buttonLabel_->set_text(open_ ? "Hide" : FpsText(lastFPS));
    if (errorsButton_) {
        errorsButton_->gameObject()->SetActive(errorsCount > 0);
        if (errorsLabel_) errorsLabel_->set_text("ERRORS: " + std::to_string(errorsCount));
    }
}

// Errors are taken and the frame rate measured each frame, but the texts are rebuilt about once a
// second. Both clocks ignore the time scale, so the overlay keeps running with the slider at 0.
// The rate shown is that of the latest frame, not an average over the second.
void TestHelper::Update() {
    lastFPS = FrameRate(Platform::Time::unscaledDeltaTime());
    TakeErrors();
    const float now = Platform::Time::realtimeSinceStartup();
    if (now < nextUpdateTime) return;
    nextUpdateTime = now + 1.0f;
    Refresh();
    if (openErrorsLog && errorText_) errorText_->set_text(errorsList());
}

}  // namespace Kelda
