// Image.cpp: the meshes of simple, sliced and filled images.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RectTransform.h"

namespace Platform {
namespace {

// Turns an image's rectangle, sprite uv and fill settings into vertices for a VertexHelper.
// OnPopulateMesh picks the uv and the drawing rectangle, then hands both to one Populate method
// according to type_. The filled path may pass them on to PopulateRadial, which builds its
// triangles vertex by vertex and is the one user of Vert and UvAt. The setters store a value and
// mark the graphic dirty; they build no geometry themselves. An image without a sprite still
// draws, with uv running from 0 to 1.
UIVertex Vert(Vector2 p, Color c, Vector2 uv) {
    UIVertex v;
    v.position = Vector3(p);
    v.color = c;
    v.uv = uv;
    return v;
}

// uv of a point inside `r`, mapped linearly onto `uv`.
Vector2 UvAt(Vector2 p, Rect r, Rect uv) {
    // A rectangle with no width or height maps to the start of the uv range instead of dividing by
    // zero.
    float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

}  // namespace

void Image::set_sprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    // The sprite also decides mainTexture and the preferred sizes, so marking just the vertices,
    // as SetProperty does, would not cover the change.
    SetAllDirty();
}

void Image::set_fillAmount(float amount) {
    SetProperty(fillAmount_, Mathf::Clamp01(amount));
}

float Image::preferredWidth() const {
    return sprite_ ? sprite_->size().x : 0;
}
float Image::preferredHeight() const {
    return sprite_ ? sprite_->size().y : 0;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    transform()->SetSizeWithCurrentAnchors(0, sprite_->size().x);
    transform()->SetSizeWithCurrentAnchors(1, sprite_->size().y);
}

// Shrinks one side of the rectangle to the sprite's ratio and splits the freed space evenly. A
// 200x100 sprite in a 100x100 rectangle has ratio 2 against 1, so the height becomes 50 and y
// moves up by 25.
Rect Image::DrawingRect() const {
    Rect r = transform()->rect();
    if (!preserveAspect_ || !sprite_) return r;
    Vector2 s = sprite_->size();
    // Both ratios below divide by these sizes, so a degenerate sprite or rectangle is returned as
    // it is.
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = s.x / s.y;
    if (spriteRatio > r.width / r.height) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) / 2;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) / 2;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
    Rect r = DrawingRect();
    switch (type_) {
        case Type::Simple:
            PopulateSimple(vh, r, uv);
            break;
        case Type::Sliced:
            // The sliced path takes the full rectangle, so preserveAspect has no effect there;
            // PopulateSliced also reads sprite_ unchecked and relies on this test.
            if (sprite_ && sprite_->hasBorder())
                PopulateSliced(vh, transform()->rect(), uv);
            else
                PopulateSimple(vh, r, uv);
            break;
        case Type::Filled:
            PopulateFilled(vh, r, uv);
            break;
    }
}

void Image::PopulateSimple(VertexHelper& vh, Rect r, Rect uv) const {
    vh.AddRect(r, color(), uv);
}

void Image::PopulateSliced(VertexHelper& vh, Rect r, Rect uv) const {
    SpriteBorder b = sprite_->border();
    Vector2 tex = TextureRegistry::SizeOf(sprite_->texture());
    // The border uvs divide by this size, so an unknown texture size falls back to the sprite's
    // own.
    if (tex.x <= 0 || tex.y <= 0) tex = sprite_->size();
    // Borders are drawn at one canvas unit per sprite pixel, shrunk together when the
    // rectangle is smaller than the two borders of an axis.
    float sx =
        b.left + b.right > r.width && b.left + b.right > 0 ? r.width / (b.left + b.right) : 1;
    float sy =
        b.bottom + b.top > r.height && b.bottom + b.top > 0 ? r.height / (b.bottom + b.top) : 1;
    // Four cut lines per axis give the 3x3 grid. With borders of 40 and 40 in a width of 60, sx is
    // 0.75 and the cuts from the left edge are 0, 30, 30, 60.
    float xs[4] = {r.xMin(), r.xMin() + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    // The uv cuts ignore sx and sy, so a shrunken border still shows its whole artwork, squeezed.
    float us[4] = {uv.xMin(), uv.xMin() + b.left / tex.x, uv.xMax() - b.right / tex.x, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / tex.y, uv.yMax() - b.top / tex.y, uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Skips cells that have no area, such as the middle column once the borders have used
            // up the width.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            vh.AddRect(Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]), color(),
                       Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]));
        }
    }
}

void Image::PopulateFilled(VertexHelper& vh, Rect r, Rect uv) const {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(vh, r, uv);
        return;
    }
    // Position and uv are cut by the same fraction, so the picture is cropped rather than
    // squeezed. At width 200 and amount 0.25 the strip is 50 wide and shows a quarter of the uv
    // width.
    Rect part = r, partUv = uv;
    if (fillMethod_ == FillMethod::Horizontal) {
        part.width = r.width * fillAmount_;
        partUv.width = uv.width * fillAmount_;
        if (fillOrigin_ == 1) {
            part.x = r.xMax() - part.width;
            partUv.x = uv.xMax() - partUv.width;
        }
    } else {
        part.height = r.height * fillAmount_;
        partUv.height = uv.height * fillAmount_;
        if (fillOrigin_ == 1) {
            part.y = r.yMax() - part.height;
            partUv.y = uv.yMax() - partUv.height;
        }
    }
    vh.AddRect(part, color(), partUv);
}

void Image::PopulateRadial(VertexHelper& vh, Rect r, Rect uv) const {
    // A fan from the centre over the part of the rectangle's outline that the sweep covers:
    // the start point, every corner passed, the end point.
    Vector2 c = r.center();
    float hw = r.width / 2, hh = r.height / 2;
    if (hw <= 0 || hh <= 0) return;
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(fillOrigin_, 0, 3)];
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    float sweep = fillAmount_ * 360;
    // Casts a ray from the centre and stops at the nearer side. With hw 100, hh 50 and 45 degrees,
    // tx is about 141 and ty about 71, so it ends on the top edge.
    auto onOutline = [&](float degrees) {
        float rad = degrees * Mathf::Deg2Rad;
        float dx = std::cos(rad), dy = std::sin(rad);
        // A ray nearly parallel to a side never reaches it; the huge distance makes the other side
        // win the min below.
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    // Corners by their angle measured from the start in the sweep's direction.
    struct Corner {
        float along;
        Vector2 p;
    };
    Corner corners[4];
    int count = 0;
    Vector2 cornerPoints[4] = {
        {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}};
    for (Vector2 p : cornerPoints) {
        float angle = std::atan2(p.y - c.y, p.x - c.x) * Mathf::Rad2Deg;
        // Adding 720 keeps the fmod argument positive. From the bottom (-90) clockwise, a square's
        // lower left corner at -135 gives 45 + 720, which wraps to 45.
        float along = std::fmod((angle - start) * dir + 720.0f, 360.0f);
        // A corner lying on the end of the sweep is left out, because the end point already lands
        // there.
        if (along > 1e-4f && along < sweep - 1e-4f) corners[count++] = {along, p};
    }
    for (int i = 1; i < count; ++i)  // at most four: insertion sort
        for (int k = i; k > 0 && corners[k].along < corners[k - 1].along; --k)
            std::swap(corners[k], corners[k - 1]);
    // Room for the start, at most four corners and the end.
    Vector2 points[6];
    int n = 0;
    points[n++] = onOutline(start);
    for (int i = 0; i < count; ++i) points[n++] = corners[i].p;
    points[n++] = onOutline(start + dir * sweep);
    Color col = color();
    UIVertex centre = Vert(c, col, UvAt(c, r, uv));
    // Neighbouring points share a triangle with the centre. Half a square from the bottom has two
    // corners between its ends, so four points and three triangles.
    for (int i = 0; i + 1 < n; ++i) {
        vh.AddTriangle(centre, Vert(points[i], col, UvAt(points[i], r, uv)),
                       Vert(points[i + 1], col, UvAt(points[i + 1], r, uv)));
    }
}

}  // namespace Platform
