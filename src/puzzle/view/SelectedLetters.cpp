// SelectedLetters.cpp: the word strip above the wheel and its four outcome animations.
#include "puzzle/view/SelectedLetters.h"

#include <initializer_list>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "puzzle/model/WordText.h"
#include "shell/UIAnimation.h"

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

namespace Tessary {
namespace {

// The camera that turns this element's world points into screen points: none for the overlay
// canvases the game uses, the canvas's camera for a camera-drawn one.
const Platform::Camera* EventCameraOf(const Platform::Component* element) {
    Platform::Canvas* canvas = element->GetComponentInParent<Platform::Canvas>();
    // An element outside any canvas gets null as well.
    return canvas ? canvas->eventCamera() : nullptr;
}

// Plays the animations of a flying copy; the copy goes once the last of them has ended.
void PlayThenRemove(GameObject* copy, std::initializer_list<UIAnimation*> animations) {
    // The callbacks outlive this call, so they share one counter on the heap. SetExtraWord passes
    // five animations: the count falls from 5 to 0 and only the last one to end removes the copy.
    auto remaining = std::make_shared<int>(static_cast<int>(animations.size()));
    Platform::Ref<GameObject> element(copy);
    for (UIAnimation* animation : animations)
        animation->OnAnimationFinished = [remaining, element](GameObject*) {
            if (--*remaining == 0 && element) Platform::Object::Destroy(element.get());
        };
    // Started in a second loop, once every callback is in place, so no ending can be missed.
    for (UIAnimation* animation : animations) animation->Play();
}

}  // namespace

Platform::CanvasGroup* SelectedLetters::ContainerGroup() {
    RectTransform* rt = container.get();
    if (!rt) return nullptr;
    // The group is added on first need. SetAlreadyFound and Shake call this only to have one in
    // place before they fade the container's alpha.
    Platform::CanvasGroup* group = rt->GetComponent<Platform::CanvasGroup>();
    return group ? group : rt->gameObject()->AddComponent<Platform::CanvasGroup>();
}

// Puts the strip back to its full look whatever outcome was still playing, then shows the new
// letters. A flying copy is a separate object, so it is left to finish its flight.
void SelectedLetters::SetSelectedLetters(const std::string& selectedLetters,
                                         Platform::Color packColor) {
    if (!container || !backgroundImage || !selectedLettersText) {
        Platform::Debug::LogError(
            "[SelectedLetters] The container, background image and text must be set.");
        return;
    }
    GameObject* containerObject = container->gameObject();
    UIAnimation* move = UIAnimation::GetAnimation(containerObject, UIAnimation::Type::PositionX);
    // Has to be read before the stops below wipe the evidence. The routine and its current move
    // are checked separately, since either may outlast the other.
    const bool shakeCut = shakeRoutine_.IsRunning() || (move && !move->isDestroyed);

    StopAllCoroutines();
    shakeRoutine_ = {};
    UIAnimation::DestroyAllAnimations(containerObject);
    UIAnimation::DestroyAllAnimations(backgroundImage->gameObject());
    // The shake swings about x = 0; one cut short would leave the strip off centre for good.
    if (shakeCut) {
        Vector2 p = container->anchoredPosition();
        container->set_anchoredPosition({0, p.y});
    }

    // Undoes the fade to alpha 0 that SetAlreadyFound and Shake end with.
    ContainerGroup()->set_alpha(1);
    containerObject->SetActive(true);
    // MakeFlyingCopy leaves the text transparent; only its alpha is restored here, so the authored
    // colour stays.
    selectedLettersText->set_color(selectedLettersText->color().WithAlpha(1));
    backgroundImage->set_color(packColor);
    // Shown in capitals; the word itself stays as the wheel spelled it.
    selectedLettersText->set_text(WordText::ToUpper(selectedLetters));
}

void SelectedLetters::FadeBackground() {
    Platform::Image* background = backgroundImage.get();
    if (!background) return;
    // Only alpha changes, so the tint holds while it fades; SetSelectedLetters later replaces the
    // colour whole.
    UIAnimation::Color(background, background->color().WithAlpha(0), FadeAnimDuration)->Play();
}

// Builds a look-alike of the strip's text that can fly off by itself, then hides the original. The
// text must be set: it is used unchecked here, and both callers test it first.
Platform::Text* SelectedLetters::MakeFlyingCopy() {
    Platform::Text* source = selectedLettersText.get();
    RectTransform* sourceRect = source->rectTransform();

    // Made beside the text with its placement, then moved under the strip keeping its place on
    // screen, whatever lies between the two.
    GameObject* go = GameObject::Create(FlyingCopyName, source->gameObject()->parent());
    RectTransform* rt = go->transform();
    rt->set_anchorMin(sourceRect->anchorMin());
    rt->set_anchorMax(sourceRect->anchorMax());
    rt->set_pivot(sourceRect->pivot());
    rt->set_sizeDelta(sourceRect->sizeDelta());
    rt->set_anchoredPosition(sourceRect->anchoredPosition());
    rt->set_localScale(sourceRect->localScale());
    rt->set_localRotationZ(sourceRect->localRotationZ());
    go->SetParent(gameObject(), true);
    // Changing the anchors can shift an element, so its place is noted first and put back
    // afterwards.
    Platform::Vector3 at = rt->localPosition();
    // With both anchors on the parent's pivot, anchored and local positions agree: a copy at local
    // (120, 40) also has anchored position (120, 40). SetExtraWord relies on this when it animates
    // towards a point in the strip's local units.
    rt->set_anchorMin(rectTransform()->pivot());
    rt->set_anchorMax(rectTransform()->pivot());
    rt->set_localPosition(at);

    auto* copy = go->AddComponent<Platform::Text>();
    copy->set_font(source->font());
    copy->set_fontSize(source->fontSize());
    copy->set_fontStyle(source->fontStyle());
    copy->set_alignment(source->alignment());
    copy->set_lineSpacing(source->lineSpacing());
    copy->set_supportRichText(source->supportRichText());
    copy->set_horizontalOverflow(source->horizontalOverflow());
    copy->set_verticalOverflow(source->verticalOverflow());
    copy->set_resizeTextForBestFit(source->resizeTextForBestFit());
    copy->set_resizeTextMinSize(source->resizeTextMinSize());
    copy->set_resizeTextMaxSize(source->resizeTextMaxSize());
    copy->set_text(source->text());
    // Must be copied before the source is made transparent below, or the copy would be invisible
    // too.
    copy->set_color(source->color());
    copy->set_raycastTarget(false);  // flying past, it must not catch presses meant for the board

    // Sizes the copy to its own text, as its rectangle no longer stretches with the original
    // parent.
    auto* fitter = go->AddComponent<Platform::ContentSizeFitter>();
    fitter->set_horizontalFit(Platform::ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(Platform::ContentSizeFitter::FitMode::PreferredSize);

    // Hidden by alpha rather than deactivated, so the strip's object stays as it was and
    // SetSelectedLetters only has to raise the alpha.
    source->set_color(source->color().WithAlpha(0));
    return copy;
}

void SelectedLetters::SetCorrect() {
    if (!selectedLettersText) {
        Platform::Debug::LogError("[SelectedLetters] The text must be set.");
        return;
    }
    // The background fades in place while the copy alone carries the word upwards.
    FadeBackground();
    Platform::Text* copy = MakeFlyingCopy();
    RectTransform* rt = copy->rectTransform();

    UIAnimation* fade = UIAnimation::Color(copy, copy->color().WithAlpha(0), FadeAnimDuration);
    fade->style = UIAnimation::Style::EaseOut;
    UIAnimation* rise =
        UIAnimation::PositionY(rt, rt->anchoredPosition().y + CorrectRise, FadeAnimDuration);
    rise->style = UIAnimation::Style::EaseOut;
    PlayThenRemove(copy->gameObject(), {fade, rise});
}

void SelectedLetters::SetExtraWord(RectTransform* animateTo) {
    if (!selectedLettersText) {
        Platform::Debug::LogError("[SelectedLetters] The text must be set.");
        return;
    }
    if (!animateTo) {
        Platform::Debug::LogWarning(
            "[SelectedLetters] No extra-words target to fly to; fading out.");
        // The word still leaves the strip, by the container fade, instead of staying on screen.
        SetAlreadyFound();
        return;
    }
    // Goes through screen space because the target may sit under another canvas: its world point
    // is projected with its own camera, then read back into this strip's local units with this
    // strip's camera. The target is sampled once, so the copy does not follow it if it moves
    // later.
    Vector2 screen = Platform::RectTransformUtility::WorldToScreenPoint(EventCameraOf(animateTo),
                                                                        animateTo->position());
    Vector2 target;
    Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screen,
                                                                       EventCameraOf(this), target);

    FadeBackground();
    Platform::Text* copy = MakeFlyingCopy();
    RectTransform* rt = copy->rectTransform();

    UIAnimation* fade = UIAnimation::Color(copy, copy->color().WithAlpha(0), FadeAnimDuration);
    fade->style = UIAnimation::Style::EaseIn;
    // The local target can be used directly as an anchored position because MakeFlyingCopy put the
    // anchors on the strip's pivot.
    UIAnimation* x = UIAnimation::PositionX(rt, target.x, FadeAnimDuration);
    UIAnimation* y = UIAnimation::PositionY(rt, target.y, FadeAnimDuration);
    x->style = y->style = UIAnimation::Style::EaseOut;
    UIAnimation* sx = UIAnimation::ScaleX(rt, ExtraWordEndScale, FadeAnimDuration);
    UIAnimation* sy = UIAnimation::ScaleY(rt, ExtraWordEndScale, FadeAnimDuration);
    sx->style = sy->style = UIAnimation::Style::EaseIn;
    // All five run for FadeAnimDuration, so the copy arrives, shrinks and vanishes together.
    PlayThenRemove(copy->gameObject(), {fade, x, y, sx, sy});
}

void SelectedLetters::SetAlreadyFound() {
    if (!container) {
        Platform::Debug::LogError("[SelectedLetters] The container must be set.");
        return;
    }
    ContainerGroup();
    UIAnimation::Alpha(container->gameObject(), 0, FadeAnimDuration)->Play();
}

void SelectedLetters::SetWrong() {
    if (!container) {
        Platform::Debug::LogError("[SelectedLetters] The container must be set.");
        return;
    }
    // The handle lets SetSelectedLetters tell that a shake was cut short and centre the strip
    // again.
    shakeRoutine_ = StartCoroutine(Shake());
}

Platform::Routine SelectedLetters::Shake() {
    // These are positions about x = 0, not offsets from the current x. The first and last moves
    // cover one ShakeAmount and the three between cover two in the same time, so the middle swings
    // are twice as fast. The closing 0 leaves the strip centred.
    static constexpr float kSteps[] = {-ShakeAmount, ShakeAmount, -ShakeAmount, ShakeAmount, 0.0f};
    for (float x : kSteps) {
        // Looked up again after each wait, since the container may be gone by then.
        if (RectTransform* rt = container.get())
            UIAnimation::PositionX(rt, x, ShakeAnimDuration)->Play();
        co_yield Platform::WaitForSeconds{ShakeAnimDuration};
    }
    if (RectTransform* rt = container.get()) {
        // The fade starts only after all five moves, so a wrong word stays readable for five times
        // ShakeAnimDuration.
        ContainerGroup();
        UIAnimation::Alpha(rt->gameObject(), 0, FadeAnimDuration)->Play();
    }
}

// Maps each verdict to its animation. The target matters only for Extra and may be null, in which
// case SetExtraWord falls back to the plain fade.
void SelectedLetters::ShowVerdict(SelectionVerdict verdict, RectTransform* extraWordsTarget) {
    switch (verdict) {
        case SelectionVerdict::Correct:
            SetCorrect();
            break;
        case SelectionVerdict::Extra:
            SetExtraWord(extraWordsTarget);
            break;
        case SelectionVerdict::AlreadyFound:
            SetAlreadyFound();
            break;
        case SelectionVerdict::Wrong:
            SetWrong();
            break;
    }
}

}  // namespace Tessary
