// Image.h: a graphic that shows a sprite (or a plain colour when it has none), whole, nine-sliced
// or partly filled.
//
//   Simple  the sprite stretched over the rectangle (preserveAspect fits it inside instead,
//           centred, keeping the sprite's width/height ratio)
//   Sliced  the sprite's border stays unstretched at the edges, the centre stretches (a sprite
//           without a border draws as Simple); borders shrink if the rectangle is too small
//   Filled  only the fillAmount part is drawn: Horizontal from the left (origin 0) or right
//           (origin 1), Vertical from the bottom (0) or top (1), Radial360 a pie that sweeps
//           from the bottom (0), right (1), top (2) or left (3), clockwise unless told otherwise
// As a layout element an image asks for its sprite's size in pixels (0 without a sprite).
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Sprite.h"

namespace Platform {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void set_type(Type type) { SetProperty(type_, type); }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool value) { SetProperty(preserveAspect_, value); }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod method) { SetProperty(fillMethod_, method); }
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float amount);  // clamped to [0, 1]
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int origin) { SetProperty(fillOrigin_, origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool value) { SetProperty(fillClockwise_, value); }
    bool fillCenter() const { return fillCenter_; }  // Sliced: draw the middle part
    void set_fillCenter(bool value) { SetProperty(fillCenter_, value); }

    TextureId mainTexture() const override { return sprite_ ? sprite_->texture() : 0; }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    // ILayoutElement
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    Rect DrawingRect() const;
    void PopulateSimple(VertexHelper& vh, Rect r, Rect uv) const;
    void PopulateSliced(VertexHelper& vh, Rect r, Rect uv) const;
    void PopulateFilled(VertexHelper& vh, Rect r, Rect uv) const;
    void PopulateRadial(VertexHelper& vh, Rect r, Rect uv) const;

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
};

}  // namespace Platform
