// RectTransform.cpp: anchor, pivot and offset arithmetic, and local/world conversion.
#include "platform/core/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace Platform {

// --- Affine2D ---

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};  // degenerate (zero scale): no inverse
    float id = 1.0f / det;
    Affine2D r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    float rad = degrees * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// --- Authored values ---

void RectTransform::set_anchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    Changed(true);
}
void RectTransform::set_anchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    Changed(true);
}
void RectTransform::set_pivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    Changed(false);
}
void RectTransform::set_anchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Changed(false);
}
void RectTransform::set_sizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Changed(true);
}
void RectTransform::set_localScale(Vector3 v) {
    if (localScale_ == v) return;
    localScale_ = v;
    Changed(false);
}
void RectTransform::set_localRotationZ(float degrees) {
    if (rotationZ_ == degrees) return;
    rotationZ_ = degrees;
    Changed(false);
}

void RectTransform::SetAnchorsAndSize(Vector2 anchor, Vector2 size) {
    set_anchorMin(anchor);
    set_anchorMax(anchor);
    set_sizeDelta(size);
}

void RectTransform::StretchToParent() {
    set_anchorMin({0, 0});
    set_anchorMax({1, 1});
    set_sizeDelta({0, 0});
    set_anchoredPosition({0, 0});
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
    set_sizeDelta(sizeDelta_ - offset);
    set_anchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2::one() - pivot_));
}
void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_));
    set_sizeDelta(sizeDelta_ + offset);
    set_anchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parent = parentSize();
    Vector2 sd = sizeDelta_;
    if (axis == 0) sd.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    set_sizeDelta(sd);
}

// --- Computed ---

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Vector2 RectTransform::parentSize() const {
    if (RectTransform* p = parentRect()) return p->rect().size();
    return {};
}

Rect RectTransform::rect() const {
    Vector2 size = hasRootSize_ ? rootSize_
                                : Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    if (hasRootSize_) return Vector3(anchoredPosition_);
    RectTransform* p = parentRect();
    if (!p) return Vector3(anchoredPosition_);
    Rect pr = p->rect();
    // The anchor reference point: between the anchor corners, weighted by the pivot.
    Vector2 amin = pr.min() + Vector2::Scale(pr.size(), anchorMin_);
    Vector2 amax = pr.min() + Vector2::Scale(pr.size(), anchorMax_);
    Vector2 ref = amin + Vector2::Scale(amax - amin, pivot_);
    return Vector3(ref + anchoredPosition_);
}

void RectTransform::set_localPosition(Vector3 p) {
    Vector3 current = localPosition();
    set_anchoredPosition(anchoredPosition_ + (Vector2(p.x, p.y) - current.xy()));
}

Affine2D RectTransform::localToParent() const {
    return Affine2D::TRS(localPosition().xy(), rotationZ_, {localScale_.x, localScale_.y});
}

Affine2D RectTransform::localToWorld() const {
    Affine2D m = localToParent();
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) m = p->localToParent() * m;
    return m;
}

Vector3 RectTransform::position() const { return Vector3(localToWorld().Apply({0, 0})); }

void RectTransform::set_position(Vector3 p) {
    RectTransform* parent = parentRect();
    Vector2 local = parent ? parent->worldToLocal().Apply(p.xy()) : p.xy();
    set_localPosition(Vector3(local));
}

Vector3 RectTransform::lossyScale() const {
    Vector3 s = localScale_;
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Affine2D m = localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m.Apply(out[i].xy()));
}

void RectTransform::SetRootSize(Vector2 size) {
    if (hasRootSize_ && rootSize_ == size) return;
    hasRootSize_ = true;
    rootSize_ = size;
    Changed(true);
}

void RectTransform::CaptureWorld() {
    capturedWorldPos_ = position().xy();
    float rot = rotationZ_;
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) rot += p->rotationZ_;
    capturedWorldRot_ = rot;
    Vector3 ls = lossyScale();
    capturedWorldScale_ = {ls.x, ls.y};
}

void RectTransform::RestoreWorld() {
    float parentRot = 0;
    Vector3 parentScale{1, 1, 1};
    if (RectTransform* p = parentRect()) {
        for (RectTransform* q = p; q; q = q->parentRect()) parentRot += q->rotationZ_;
        parentScale = p->lossyScale();
    }
    rotationZ_ = capturedWorldRot_ - parentRot;
    localScale_.x = parentScale.x != 0 ? capturedWorldScale_.x / parentScale.x : capturedWorldScale_.x;
    localScale_.y = parentScale.y != 0 ? capturedWorldScale_.y / parentScale.y : capturedWorldScale_.y;
    set_position(Vector3(capturedWorldPos_));
    Changed(false);
}

void RectTransform::Changed(bool sizeChanged) {
    ++version_;
    if (sizeChanged) NotifySizeChanged();
}

void RectTransform::NotifySizeChanged() {
    // The rectangle's own components and every stretched descendant hear about the new size.
    GameObject* go = gameObject();
    if (!go) return;
    for (size_t i = 0; i < go->componentCount(); ++i) go->componentAt(i)->OnRectTransformDimensionsChange();
    for (int i = 0; i < go->childCount(); ++i) {
        RectTransform* child = go->GetChild(i)->transform();
        if (child->anchorMin_ != child->anchorMax_) child->NotifySizeChanged();
    }
}

}  // namespace Platform
