// UIBehaviour.cpp: registration with the rectangle and the one-time type answers.
#include "platform/ui/UIBehaviour.h"

#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"

namespace Platform {

UIBehaviour::UIBehaviour() {
    if (RectTransform* rt = transform()) rt->AddUIBehaviour(this);
}

UIBehaviour::~UIBehaviour() {
    if (RectTransform* rt = transform()) rt->RemoveUIBehaviour(this);
}

// Must not run from a constructor or destructor of this base: dynamic_cast would then see only a
// UIBehaviour, and the empty answer would be cached for good.
void UIBehaviour::Resolve() const {
    auto* self = const_cast<UIBehaviour*>(this);
    Parts p;
    // The casts are independent, so one component can carry several kinds: a graphic that is also
    // a layout element gets 1 | 16 = 17.
    if ((p.graphic = dynamic_cast<Graphic*>(self))) p.kinds |= kGraphic;
    if ((p.group = dynamic_cast<CanvasGroup*>(self))) p.kinds |= kCanvasGroup;
    if ((p.mask = dynamic_cast<RectMask2D*>(self))) p.kinds |= kMask;
    if ((p.canvas = dynamic_cast<Canvas*>(self))) p.kinds |= kCanvas;
    if ((p.element = dynamic_cast<ILayoutElement*>(self))) p.kinds |= kLayoutElement;
    if ((p.controller = dynamic_cast<ILayoutController*>(self))) {
        p.kinds |= kLayoutController;
        // Both flags are set only together with kLayoutController, so code that finds either one
        // can rely on the controller pointer being set.
        if (dynamic_cast<ILayoutGroup*>(self)) p.kinds |= kLayoutGroup;
        if (dynamic_cast<ILayoutSelfController*>(self)) p.kinds |= kLayoutSelfController;
    }
    if ((p.ignorer = dynamic_cast<ILayoutIgnorer*>(self))) p.kinds |= kLayoutIgnorer;
    parts_ = p;
    resolved_ = true;
}

}  // namespace Platform
