// LayoutElement.h: the layout interfaces (what an element asks for, what a controller sets) and
// LayoutElement, the component that overrides an object's minimum, preferred and flexible sizes.
//
// The layout pass (LayoutRebuilder) works one axis at a time: first every element computes its
// horizontal input bottom-up (children before parents), then every controller sets widths
// top-down; then the same vertically, so a text's height is asked for at its final width.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class RectTransform;

// Something that has a minimum, preferred and flexible size (Text, Image, layout groups,
// LayoutElement). A negative value means "no opinion"; among the enabled elements of one
// object the highest layoutPriority with an opinion wins (ties take the largest value).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// Something that sets rectangle sizes or positions during the layout pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its children's rectangles (layout groups).
class ILayoutGroup : public ILayoutController {};
// Controls its own rectangle (ContentSizeFitter); runs before the groups of its object.
class ILayoutSelfController : public ILayoutController {};
// An element that a parent layout group leaves out when `ignoreLayout()` is true.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void set_ignoreLayout(bool value);
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void set_minWidth(float v);
    void set_minHeight(float v);
    void set_preferredWidth(float v);
    void set_preferredHeight(float v);
    void set_flexibleWidth(float v);
    void set_flexibleHeight(float v);
    void set_layoutPriority(int v);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace Platform
