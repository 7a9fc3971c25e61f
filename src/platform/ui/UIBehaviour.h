// UIBehaviour.h: the base of the interface layer's components. Each one registers itself with
// its object's RectTransform, and answers once what it is (a graphic, a canvas group, a layout
// element...), so the per-frame walks of layout and drawing need no type tests.
//
// A component of your own that implements ILayoutElement, ILayoutController or ILayoutIgnorer
// must derive from UIBehaviour to take part in layout.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace Platform {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class RectMask2D;

class UIBehaviour : public Behaviour {
public:
    enum Kind : uint16_t {
        kGraphic = 1 << 0,
        kCanvasGroup = 1 << 1,
        kMask = 1 << 2,
        kCanvas = 1 << 3,
        kLayoutElement = 1 << 4,
        kLayoutController = 1 << 5,
        kLayoutGroup = 1 << 6,           // controls its children
        kLayoutSelfController = 1 << 7,  // controls its own rectangle
        kLayoutIgnorer = 1 << 8,
    };
    struct Parts {
        uint16_t kinds = 0;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr;
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;
        ILayoutIgnorer* ignorer = nullptr;
    };

    ~UIBehaviour() override;
    // What this component is; worked out on first use (the type is complete by then).
    const Parts& parts() const {
        if (!resolved_) Resolve();
        return parts_;
    }
    bool Is(Kind k) const { return (parts().kinds & k) != 0; }

protected:
    UIBehaviour();

private:
    void Resolve() const;
    mutable bool resolved_ = false;
    mutable Parts parts_;
};

}  // namespace Platform
