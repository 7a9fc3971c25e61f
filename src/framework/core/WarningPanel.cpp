// WarningPanel.cpp: the modal notice panel and its standard notices.
#include "framework/core/WarningPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/DoSmoothInstruction.h"
#include "framework/core/FrameworkTexts.h"
#include "framework/core/OrderedViewsManager.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/ServiceContainer.h"
#include "framework/core/TapCatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Kelda {
namespace {

constexpr float kShowSeconds = 0.2f;
// Longer than the 0.2 second fade, so the fade has finished about 0.3 seconds before the object is
// destroyed.
constexpr float kDestroyAfterHideSeconds = 0.5f;

// The open panels, oldest first; the current one is the newest still open. A new panel does
// not close the one before it, and keeping that one listed means it becomes current again once
// the newer one closes, instead of being left open with nothing able to reach it.
std::vector<Platform::Ref<WarningPanel>>& OpenPanels() {
    static std::vector<Platform::Ref<WarningPanel>> open;
    return open;
}

// Also drops entries whose panel no longer exists, so the list cleans itself whenever a panel
// opens or closes.
void Forget(WarningPanel* panel) {
    std::erase_if(OpenPanels(), [panel](const Platform::Ref<WarningPanel>& r) {
        return !r.get() || r.get() == panel;
    });
}

// Removing first keeps a panel listed once and moves it to the newest place: with A and B open,
// making A current leaves B, A.
void MakeCurrent(WarningPanel* panel) {
    Forget(panel);
    OpenPanels().emplace_back(panel);
}

// Finds a named part directly under the root or, failing that, inside the "Panel" box; the root's
// own child wins. The result is null when the part or its component is missing, so a template may
// leave parts out and the callers test for it.
template <class T>
T* Part(Platform::GameObject* root, const char* name) {
    Platform::GameObject* go = root->FindChild(name);
    if (!go) {
        // Parts may sit inside the box.
        if (Platform::GameObject* box = root->FindChild("Panel")) go = box->FindChild(name);
    }
    return go ? go->GetComponent<T>() : nullptr;
}

// Accepts null, so Awake can hide all the parts without checking which of them the template has.
void Activate(Platform::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// Builds the panel from the template prefab. When that cannot be had, it makes a bare object
// marked is_empty_template instead of returning null: the setters then return early, so a chain of
// calls on the result still works, and Hide destroys it without a fade.
WarningPanel* WarningPanel::Create(bool layer_above_fade) {
    Platform::GameObject* canvas = ServiceContainer::canvas()->gameObject();
    std::shared_ptr<Platform::Prefab> prefab;
    if (Platform::Resources::HasLoader<Platform::Prefab>())
        prefab = Platform::Resources::Load<Platform::Prefab>(kTemplate);
    Platform::GameObject* go = prefab && *prefab ? prefab->Instantiate(canvas) : nullptr;
    WarningPanel* panel = nullptr;
    if (go) {
        panel = go->GetComponent<WarningPanel>();
        if (!panel) panel = go->AddComponent<WarningPanel>();
    } else {
        go = Platform::GameObject::Create(kTemplate, canvas);
        panel = go->AddComponent<WarningPanel>();
        panel->is_empty_template = true;
    }
    if (layer_above_fade)
        go->SetAsLastSibling();
    else
        go->SetAsFirstSibling();
    return panel;
}

// Only a panel below the fade joins the ordered views; with layer_above_fade set, isOrderedView
// has no effect. The show animation comes after AddView because joining may leave the panel
// inactive. In that case PlayShow starts nothing, and OnVisibilityChanged plays it when the
// panel's turn comes.
WarningPanel* WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
    WarningPanel* panel = Create(layer_above_fade);
    MakeCurrent(panel);
    if (!layer_above_fade && isOrderedView) {
        panel->registered_ = true;
        OrderedViewsManager::AddView(panel, 0);
    }
    panel->PlayShow();
    return panel;
}

WarningPanel* WarningPanel::Show(const std::string& message, bool layer_above_fade,
                                 bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView)->SetMessage(message);
}

WarningPanel* WarningPanel::Current() {
    auto& open = OpenPanels();
    // Walks from newest to oldest. The decrement sits in the test because the index is unsigned:
    // with two panels it visits 1, then 0, then stops. A panel that is fading out is disposed and
    // gets skipped.
    for (size_t i = open.size(); i-- > 0;)
        if (WarningPanel* p = open[i].get(); p && !p->disposed) return p;
    return nullptr;
}

// A current panel can be open yet inactive, for instance after OnVisibilityChanged(false); that
// does not count as shown.
bool WarningPanel::IsShown() {
    WarningPanel* p = Current();
    return p && !p->disposed && p->gameObject()->activeInHierarchy();
}

// Finds the parts by name and wires the background tap. Without a "Panel" box panelGroup_ stays
// null, and then there is no fade in and Hide destroys the object at once.
void WarningPanel::Awake() {
    Platform::GameObject* root = gameObject();
    if (Platform::GameObject* box = root->FindChild("Panel")) {
        panelGroup_ = box->GetComponent<Platform::CanvasGroup>();
        if (!panelGroup_) panelGroup_ = box->AddComponent<Platform::CanvasGroup>();
    }
    title_ = Part<Platform::Text>(root, "Title");
    message_ = Part<Platform::Text>(root, "Message");
    toggle_ = Part<Platform::Toggle>(root, "Toggle");
    if (toggle_) toggleText_ = toggle_->gameObject()->GetComponentInChildren<Platform::Text>(true);
    image_ = Part<Platform::Image>(root, "Image");
    progress_ = Part<Platform::Image>(root, "Progress");
    accept_ = Part<Platform::Button>(root, "Accept");
    cancel_ = Part<Platform::Button>(root, "Cancel");
    // Every part starts hidden; the setters show what they fill.
    Activate(title_, false);
    Activate(message_, false);
    Activate(toggle_, false);
    Activate(image_, false);
    Activate(progress_, false);
    Activate(accept_, false);
    Activate(cancel_, false);
    // A tap on the root is treated as a tap outside the box. A catcher that the template already
    // carries is left with its own action.
    if (!root->GetComponent<TapCatcher>()) {
        Platform::Ref<WarningPanel> self(this);
        root->AddComponent<TapCatcher>()->onTap = [self] {
            if (WarningPanel* p = self.get()) p->PressFade();
        };
    }
}

// Fades the box in from 0. The previous fade is stopped first because showing and hiding share
// show_, and two of them would fight over one alpha. On an inactive panel the alpha is left at 0
// and nothing is started, so this must be called again after activation.
void WarningPanel::PlayShow() {
    if (is_empty_template || !panelGroup_) return;
    if (show_) StopCoroutine(show_);
    panelGroup_->set_alpha(0);
    Platform::CanvasGroup* group = panelGroup_;
    auto move = std::make_unique<DoSmoothInstruction>(
        0.0f, 1.0f, kShowSeconds, Delegate<void(float)>([group](float a) { group->set_alpha(a); }));
    // Unscaled time lets the panel appear while the game's time scale is 0.
    move->SetUnscaleTime(true);
    if (gameObject()->activeInHierarchy()) show_ = StartCoroutine(std::move(move));
}

// Like the other setters, this returns the panel even when it does nothing, so calls can be
// chained whatever parts the template has. Setting a text also makes its part visible.
WarningPanel* WarningPanel::SetTitle(const std::string& title) {
    if (is_empty_template || !title_) return this;
    title_->set_text(title);
    Activate(title_, true);
    return this;
}

WarningPanel* WarningPanel::SetMessage(const std::string& message) {
    if (is_empty_template || !message_) return this;
    message_->set_text(message);
    Activate(message_, true);
    return this;
}

WarningPanel* WarningPanel::SetToggle(const std::string& text, std::function<void(bool)> on_toggle,
                                      bool defaultValue) {
    if (is_empty_template || !toggle_) return this;
    // An empty text means no toggle: it is hidden, and TryGetToggleValue then returns false.
    if (text.empty()) {
        Activate(toggle_, false);
        return this;
    }
    Activate(toggle_, true);
    if (toggleText_) toggleText_->set_text(text);
    // The order matters: old listeners go first and the new one is added last, so setting the
    // default value does not call on_toggle. It hears later changes alone.
    toggle_->onValueChanged().RemoveAllListeners();
    toggle_->set_isOn(defaultValue);
    if (on_toggle) toggle_->onValueChanged().AddListener(std::move(on_toggle));
    return this;
}

WarningPanel* WarningPanel::SetImage(std::shared_ptr<const Platform::Sprite> sprite,
                                     bool isBlinking) {
    if (is_empty_template || !image_) return this;
    Activate(image_, true);
    // With no sprite the image is still shown, with whatever picture the template gave it.
    if (sprite) image_->set_sprite(std::move(sprite));
    // The image must take raycasts for its catcher to receive the tap, which PressAccept turns
    // into a click on the accept button if that button is visible.
    image_->set_raycastTarget(true);
    if (!image_->gameObject()->GetComponent<TapCatcher>()) {
        Platform::Ref<WarningPanel> self(this);
        image_->gameObject()->AddComponent<TapCatcher>()->onTap = [self] {
            if (WarningPanel* p = self.get()) p->PressAccept();
        };
    }
    // A blink already running is stopped first, so two routines do not drive the same opacity.
    if (blink_) StopCoroutine(blink_);
    blink_ = {};
    if (isBlinking && gameObject()->activeInHierarchy()) blink_ = StartCoroutine(Blink());
    return this;
}

Platform::Routine WarningPanel::Blink() {
    // Swings between the picture's opacity and a second level once per real second.
    const float from = image_->color().a;
    // Picks a level clearly apart from the starting one: 1.0 swings to 0.25, 0.5 also swings to
    // 0.25, and 0.1 swings up to 1.0.
    const float to = from >= 1.0f ? 0.25f : (from > 0.25f ? 0.25f : 1.0f);
    float t = 0;
    while (image_) {
        t += Platform::Time::unscaledDeltaTime();
        // A triangle wave two seconds long: at t = 1.5 the phase is 1.5 and k is 0.5, so a picture
        // swinging from 1.0 to 0.25 stands at 0.625.
        const float phase = std::fmod(t, 2.0f);
        const float k = phase < 1.0f ? phase : 2.0f - phase;
        Platform::Color c = image_->color();
        c.a = from + (to - from) * k;
        image_->set_color(c);
        co_yield nullptr;
    }
}

// Shows the button and adds a listener without removing earlier ones, so calling it twice for one
// button runs both actions. An action that throws is logged and the panel still closes if asked
// to. The panel is looked up again after the action, which may itself have destroyed it.
WarningPanel* WarningPanel::OnButton(Platform::Button* button, Action action, bool close) {
    if (is_empty_template || !button) return this;
    Activate(button, true);
    Platform::Ref<WarningPanel> self(this);
    button->onClick().AddListener([self, action, close] {
        if (action) {
            try {
                action();
            } catch (...) {
                KeldaDebugExtensions::LogException(std::current_exception(), "Warning Panel");
            }
        }
        if (close)
            if (WarningPanel* p = self.get()) p->Hide();
    });
    return this;
}

WarningPanel* WarningPanel::OnAccept(Action action, bool close) {
    return OnButton(accept_, std::move(action), close);
}

WarningPanel* WarningPanel::OnCancel(Action action, bool close) {
    return OnButton(cancel_, std::move(action), close);
}

// Unlike the buttons, this replaces the earlier action. An empty action with close set makes a tap
// outside simply close the panel.
WarningPanel* WarningPanel::OnFadeClick(Action action, bool close) {
    if (is_empty_template) return this;
    fadeClick_ = std::move(action);
    fadeCloses_ = close;
    return this;
}

WarningPanel* WarningPanel::SetEndlessProgress(bool with_rotation) {
    if (is_empty_template || !progress_) return this;
    Activate(progress_, true);
    // Raised before the routine starts, because EndlessFill tests it on entry and would end at
    // once. The flag and rotate_ also outlive an inactive spell: OnVisibilityChanged uses them to
    // start the animation again.
    endless_process_enabled = true;
    rotate_ = with_rotation;
    if (with_rotation && !progress_->gameObject()->GetComponent<EndlessRotation>())
        progress_->gameObject()->AddComponent<EndlessRotation>();
    if (fill_) StopCoroutine(fill_);
    fill_ = {};
    if (gameObject()->activeInHierarchy()) fill_ = StartCoroutine(EndlessFill());
    return this;
}

Platform::Routine WarningPanel::EndlessFill() {
    float t = 0;
    while (progress_ && endless_process_enabled) {
        t += Platform::Time::unscaledDeltaTime();
        // The fill rises for one second and falls for the next: at t = 1.25 it is 0.75, on the way
        // down.
        const float phase = std::fmod(t, 2.0f);
        const float fill = phase < 1.0f ? phase : 2.0f - phase;
        progress_->set_fillAmount(fill);
        if (fill < 0.01f || fill > 0.99f) {
            Platform::Vector3 s = progress_->gameObject()->transform()->localScale();
            progress_->gameObject()->transform()->set_localScale({-s.x, s.y, s.z});
        }
        co_yield nullptr;
    }
}

// An empty string keeps that button's present label. This does not make a button visible; OnAccept
// and OnCancel do.
WarningPanel* WarningPanel::SetButtonTexts(const std::string& accept, const std::string& cancel) {
    if (is_empty_template) return this;
    if (accept_ && !accept.empty())
        if (auto* t = accept_->gameObject()->GetComponentInChildren<Platform::Text>(true))
            t->set_text(accept);
    if (cancel_ && !cancel.empty())
        if (auto* t = cancel_->gameObject()->GetComponentInChildren<Platform::Text>(true))
            t->set_text(cancel);
    return this;
}

std::string WarningPanel::acceptText() const {
    auto* t =
        accept_ ? accept_->gameObject()->GetComponentInChildren<Platform::Text>(true) : nullptr;
    return t ? t->text() : std::string();
}

std::string WarningPanel::cancelText() const {
    auto* t =
        cancel_ ? cancel_->gameObject()->GetComponentInChildren<Platform::Text>(true) : nullptr;
    return t ? t->text() : std::string();
}

// Switches from the endless animation to a fixed amount. The flag is cleared and the routine
// stopped first, or the next frame would overwrite the fill. The argument is a fraction despite
// its name: 0.4 fills two fifths, while 40 is clamped to a full bar.
void WarningPanel::SetProgress(float percent) {
    if (is_empty_template || !progress_) return;
    try {
        endless_process_enabled = false;
        if (fill_) StopCoroutine(fill_);
        fill_ = {};
        if (auto* rotation = progress_->gameObject()->GetComponent<EndlessRotation>())
            rotation->set_enabled(false);
        Activate(progress_, true);
        progress_->set_fillAmount(std::clamp(percent, 0.0f, 1.0f));
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "Warning Panel progress");
    }
}

void WarningPanel::HideProgressIndicator() {
    // Clearing the flag matters beyond stopping the routine: otherwise OnVisibilityChanged would
    // bring the indicator back when the panel is next activated.
    endless_process_enabled = false;
    if (fill_) StopCoroutine(fill_);
    fill_ = {};
    Activate(progress_, false);
}

// When it returns false, because the toggle is missing or hidden, value is left as the caller set
// it.
bool WarningPanel::TryGetToggleValue(bool& value) const {
    if (is_empty_template || !toggle_ || !toggle_->gameObject()->activeSelf()) return false;
    value = toggle_->isOn();
    return true;
}

WarningPanel* WarningPanel::HideMessage(float delay) {
    close_delay = delay;
    return this;
}

// The countdown to closing is held in close_delay itself: -10 or less means no countdown, a value
// between -10 and 0 means the time is up, and from 0 upwards it is still running. HideMessage(0)
// therefore closes on the second Update, since the first one takes it below zero. Real time is
// used, so a paused game does not hold the panel open.
void WarningPanel::Update() {
    if (close_delay <= -10) return;
    if (close_delay < 0) {
        close_delay = -20;
        Hide();
        return;
    }
    close_delay -= Platform::Time::unscaledDeltaTime();
}

// Closes the panel once; later calls return at the first test. Being disposed and forgotten at the
// start makes Current() fall back to the panel opened before, even while this one is still fading,
// and makes OnVisibilityChanged ignore calls that arrive during RemoveView.
void WarningPanel::Hide() {
    if (disposed) return;
    disposed = true;
    Forget(this);
    if (registered_) {
        // Cleared before the call, so OnDestroy does not remove the view a second time.
        registered_ = false;
        OrderedViewsManager::RemoveView(this);
    }
    if (is_empty_template || !panelGroup_) {
        Platform::Object::Destroy(gameObject());
        return;
    }
    // Taps no longer reach a closing panel.
    if (auto* group = gameObject()->GetComponent<Platform::CanvasGroup>())
        group->set_blocksRaycasts(false);
    // The show fade is stopped and the new one starts from the present alpha, so a panel closed
    // halfway through appearing goes from, say, 0.6 to 0 without a jump.
    if (show_) StopCoroutine(show_);
    Platform::CanvasGroup* box = panelGroup_;
    if (gameObject()->activeInHierarchy()) {
        auto move = std::make_unique<DoSmoothInstruction>(
            box->alpha(), 0.0f, kShowSeconds,
            Delegate<void(float)>([box](float a) { box->set_alpha(a); }));
        move->SetUnscaleTime(true);
        show_ = StartCoroutine(std::move(move));
    }
    Platform::Ref<Platform::GameObject> go(gameObject());
    // The delayed destruction runs on RoutineRunner and not on the panel, so an inactive panel,
    // which starts no fade, is destroyed too. The Ref covers an object that has already gone by
    // then.
    RoutineRunner::Start(WaitInstruction(std::make_shared<WaitRealtime>(kDestroyAfterHideSeconds)),
                         Action([go] {
                             if (Platform::GameObject* g = go.get()) Platform::Object::Destroy(g);
                         }),
                         false, false);
}

// Covers a panel destroyed without Hide, for example along with its canvas. After a Hide,
// registered_ is already false and Forget finds nothing to remove.
void WarningPanel::OnDestroy() {
    if (registered_) {
        registered_ = false;
        OrderedViewsManager::RemoveView(this);
    }
    Forget(this);
}

void WarningPanel::OnVisibilityChanged(bool visible) {
    if (disposed) return;
    if (!visible) {
        gameObject()->SetActive(false);
        return;
    }
    // Read before activation, so a panel that was already active does not replay its fade. The
    // animations are started after SetActive(true) because they start only on an active object.
    const bool wasInactive = !gameObject()->activeSelf();
    gameObject()->SetActive(true);
    // A panel that comes back becomes the current one, even if others were opened after it.
    MakeCurrent(this);
    if (wasInactive) {
        PlayShow();
        if (endless_process_enabled) SetEndlessProgress(rotate_);
    }
}

// Runs the same listeners as a real click, but only while the button itself is switched on, so an
// action hidden from the player cannot be triggered this way.
void WarningPanel::PressAccept() {
    if (accept_ && accept_->gameObject()->activeSelf()) accept_->onClick().Invoke();
}

void WarningPanel::PressCancel() {
    if (cancel_ && cancel_->gameObject()->activeSelf()) cancel_->onClick().Invoke();
}

void WarningPanel::PressFade() {
    // Ignores taps that arrive while the panel is fading out. If the action below closes the panel
    // itself, the Hide at the end returns at once.
    if (disposed) return;
    if (fadeClick_) {
        try {
            fadeClick_();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "Warning Panel");
        }
    }
    if (fadeCloses_) Hide();
}

// A hidden part reads as empty, so text left in the template but not set through SetTitle is not
// reported.
std::string WarningPanel::title() const {
    return title_ && title_->gameObject()->activeSelf() ? title_->text() : std::string();
}

std::string WarningPanel::message() const {
    return message_ && message_->gameObject()->activeSelf() ? message_->text() : std::string();
}

bool WarningPanel::acceptShown() const {
    return accept_ && accept_->gameObject()->activeSelf();
}

bool WarningPanel::cancelShown() const {
    return cancel_ && cancel_->gameObject()->activeSelf();
}

bool WarningPanel::imageShown() const {
    return image_ && image_->gameObject()->activeSelf();
}

bool WarningPanel::progressShown() const {
    return progress_ && progress_->gameObject()->activeSelf();
}

float WarningPanel::progressFill() const {
    return progress_ ? progress_->fillAmount() : 0.0f;
}

// --- Standard notices ---

WarningPanel* WarningPanel::ShowUpdateApplication() {
    // Placed above the fade, so the second argument changes nothing here and the notice does not
    // wait among the ordered views.
    WarningPanel* panel = Show(true, true);
    panel->SetMessage(FrameworkTexts::Get("panel/update_message", "Please update!",
                                          "Пожалуйста, обновите игру!"));
    panel->SetTitle(FrameworkTexts::Get("panel/update_title", "Update is available!",
                                        "Вышло важное обновление!"));
    // The platform also decides whether accepting closes the notice: on Android the store page
    // opens and the notice stays, elsewhere the action does nothing and the notice closes.
    const bool android = Platform::Application::platform() == Platform::RuntimePlatform::Android;
    panel->OnAccept(
        Action([android] {
            // The application's page in the phone's store.
            if (android)
                Platform::Application::OpenURL("https://play.google.com/store/apps/details?id=" +
                                               Platform::Application::identifier());
        }),
        !android);
    return panel;
}

WarningPanel* WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
    // If a panel is already on screen, that one is returned whatever it says, and both arguments
    // are ignored, so repeated failures do not pile up notices.
    if (IsShown()) return Current();
    WarningPanel* panel = Show(layer_above_fade, isOrderedView);
    panel->SetMessage(
        FrameworkTexts::Get("panel/try_later", "Oh, something broken. Please try again later.",
                            "Ой, что-то сломалось. Пожалуйста, повторите попытку позже."));
    return panel;
}

std::string WarningPanel::PleaseWaitText(int32_t language) {
    switch (language) {
        case 1:
            return "ارجوك انتظر";  // Arabic
        case 6:
            return "请耐心等待";  // Chinese
        case 14:
            return "S'il vous plaît, attendez";  // French
        case 15:
            return "Warten Sie mal";  // German
        case 21:
            return "Attendere prego";  // Italian
        case 27:
            return "Proszę czekać";  // Polish
        case 28:
            return "Por favor aguarde";  // Portuguese
        case 30:
            return "Пожалуйста, подождите";  // Russian
        case 34:
            return "Por favor espera";  // Spanish
        // A language code without a case, such as 2, gets the English text.
        default:
            return "Please wait";
    }
}

WarningPanel* WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
    // externalLink is passed on as isOrderedView, so it decides whether the panel joins the
    // ordered views and matters only when layer_above_fade is false.
    WarningPanel* panel = Show(layer_above_fade, externalLink);
    const int32_t language = FrameworkTexts::CurrentLanguage();
    panel->SetMessage(FrameworkTexts::Get("panel/please_wait", PleaseWaitText(language)));
    panel->SetEndlessProgress(true);
    // No action, just closing: a tap outside the box dismisses the notice even though the progress
    // animation has no end of its own.
    panel->OnFadeClick({}, true);
    return panel;
}

WarningPanel* WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
    WarningPanel* panel = Show(layer_above_fade, isOrderedView);
    std::shared_ptr<Platform::Sprite> picture;
    // Without a sprite loader the picture stays null, and SetImage then blinks the template's own
    // image.
    if (Platform::Resources::HasLoader<Platform::Sprite>())
        picture = Platform::Resources::Load<Platform::Sprite>(kNoInternetPicture);
    panel->SetImage(picture, true);
    return panel;
}

}  // namespace Kelda
