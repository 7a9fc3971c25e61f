// RateMeComponents.h: the parts of the rating dialog's panel (RateMeModule.h): the panel
// itself (PanelScript: background fade, ordered-views registration, the voice line), the stars
// (StarScript), the rate button (RateButtonScript), the close button (CloseButton) and the text
// (TextScript). The parts only raise static events; the module decides what they mean.
#pragma once

#include "framework/core/IOrderedView.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Kelda {

class PanelScript : public Platform::Behaviour, public IOrderedView {
public:
    static constexpr float target_alpha = 100.0f / 255.0f;
    static constexpr float kFadeSeconds = 1.0f;

    int order = 0;
    Platform::Ref<Platform::Image> background;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnVisibilityChanged(bool visible) override;

private:
    float fade_ = 0;
};

class StarScript : public Platform::Behaviour {
public:
    static constexpr float kInactiveAlpha = 100.0f / 255.0f;
    static SafeEvent<void(bool positive, float xOffset)>& OnStarClicked();

    bool positive = false;
    Platform::Ref<Platform::Image> starImage;
    Platform::Ref<Platform::Button> btn;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    float XOffset() const;

private:
    void OnAnyStar(bool positive, float xOffset);
    void SetActive(bool active);
};

class RateButtonScript : public Platform::Behaviour {
public:
    static SafeEvent<void()>& OnRateClicked();

    bool ignoreStars = false;
    Platform::Ref<Platform::Button> btn;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Click();
};

class CloseButton : public Platform::Behaviour {
public:
    static SafeEvent<void()>& OnClose();

    Platform::Ref<Platform::Button> btn;

    void Awake() override;
    void Click();
};

class TextScript : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Text> text;
    void OnEnable() override;
};

}  // namespace Kelda
