// RectTransform.cpp: anchor, pivot and offset arithmetic, and local/world conversion.
#include "platform/core/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace Platform {

// --- Affine2D ---

Affine2D Affine2D::operator*(const Affine2D& o) const {
    // The linear parts multiply, and o's translation passes through this transform's linear part
    // before this one's own is added.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A collapsed matrix answers the identity, so points put through worldToLocal() of a
    // zero-scaled rectangle come back unchanged.
    if (std::fabs(det) < 1e-12f) return {};  // degenerate (zero scale): no inverse
    float id = 1.0f / det;
    Affine2D r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // Chosen so that the inverse sends (tx, ty) back to the origin: with scale 2 and tx 10, r.a is
    // 0.5 and r.tx is -5, and 10 maps to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Scale applies first, then the counter-clockwise rotation, then the translation.
Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    float rad = degrees * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// --- Authored values ---

void RectTransform::set_anchorMin(Vector2 v) {
    // Writing the same value leaves every cache valid and sends no notification; the other setters
    // keep this rule too.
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
    // The pivot moves the local origin but not the size, so caches are dropped without a size
    // notification.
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

// With both anchors on one point the parent's size drops out of rect(), leaving the size delta as
// the size.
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

// The pivot's share of the size delta lies below the anchored position: position 10, delta 100 and
// pivot 0.5 give offsets -40 and 60.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
void RectTransform::set_offsetMin(Vector2 v) {
    // Moving the min corner by `offset` shrinks the delta by that much and shifts the position by
    // the share beyond the pivot, which keeps offsetMax still. From offsets -40 and 60 at pivot
    // 0.5, setting -20 gives delta 80 and position 20, so the max stays 60.
    Vector2 offset = v - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
    set_sizeDelta(sizeDelta_ - offset);
    set_anchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2::one() - pivot_));
}
void RectTransform::set_offsetMax(Vector2 v) {
    // Mirror of set_offsetMin: the delta grows by `offset` and the position follows by the pivot's
    // share, so offsetMin stays put.
    Vector2 offset = v - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_));
    set_sizeDelta(sizeDelta_ + offset);
    set_anchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

// Solves rect()'s size formula for the size delta: under a parent 400 wide with anchors 0 to 0.5,
// a width of 300 needs a delta of 100. A later parent resize changes the result again if the
// anchors are apart.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parent = parentSize();
    Vector2 sd = sizeDelta_;
    if (axis == 0)
        sd.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size, float scale) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromMax = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    amin[axis] = anchor;
    amax[axis] = anchor;
    sd[axis] = size;
    float pivot = pivot_[axis];
    // Places the pivot so the near edge ends up `inset` inside the parent: for Right with inset
    // 10, size 100, pivot 0.5 and scale 1 the position is -60, and the right edge lies at -10.
    ap[axis] = fromMax ? -inset - size * (1 - pivot) * scale : inset + size * pivot * scale;
    // One notification for the whole change, and none when nothing moved.
    if (amin == anchorMin_ && amax == anchorMax_ && sd == sizeDelta_ && ap == anchoredPosition_)
        return;
    // Moved anchors count as a size change because an axis that was stretched loses the parent's
    // share of its size.
    bool sizeChanged = sd != sizeDelta_ || amin != anchorMin_ || amax != anchorMax_;
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    Changed(sizeChanged);
}

// --- Tree ---

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}
int RectTransform::childCount() const {
    return gameObject()->childCount();
}
RectTransform* RectTransform::GetChild(int index) const {
    GameObject* child = gameObject()->GetChild(index);
    return child ? child->transform() : nullptr;
}
void RectTransform::SetAsFirstSibling() {
    gameObject()->SetAsFirstSibling();
}
void RectTransform::SetAsLastSibling() {
    gameObject()->SetAsLastSibling();
}
void RectTransform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
int RectTransform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}

// Runs the same invalidation as Changed(true), and notifies even when the anchors are not
// stretched.
void RectTransform::OnTransformParentChanged() {
    // Without worldPositionStays nothing else tells the caches that the parent frame changed,
    // and a stretched rectangle takes a new size from its new parent.
    ++version_;
    ++s_epoch;
    NotifySizeChanged();
}

// --- Computed ---

Vector2 RectTransform::parentSize() const {
    if (RectTransform* p = parentRect()) return p->rect().size();
    return {};
}

Rect RectTransform::rect() const {
    // The epoch starts at 1 and the cached one at 0, so the first read always computes. A miss
    // climbs through parentSize() and refreshes the ancestors it needs.
    if (rectEpoch_ == s_epoch) return rectCache_;
    Vector2 size = hasRootSize_
                       ? rootSize_
                       : Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    rectCache_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectEpoch_ = s_epoch;
    return rectCache_;
}

// With a parent 400 wide and pivot 0.5, its left edge is at -200; anchors 0 and 0.5 fall at -200
// and 0, and a pivot of 0.5 puts the reference at -100, to which the anchored position is added.
// Without a parent frame the anchored position is the answer itself.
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
    // The anchor reference does not depend on the anchored position, so shifting by the difference
    // lands exactly on p. Its z is ignored.
    set_anchoredPosition(anchoredPosition_ + (Vector2(p.x, p.y) - current.xy()));
}

Affine2D RectTransform::localToParent() const {
    Vector2 s{localScale_.x, localScale_.y};
    // Unrotated rectangles skip the trigonometry; the matrix is what TRS would give for zero
    // degrees.
    if (rotationZ_ == 0) {
        Vector2 t = localPosition().xy();
        return {s.x, 0, 0, s.y, t.x, t.y};
    }
    return Affine2D::TRS(localPosition().xy(), rotationZ_, s);
}

Affine2D RectTransform::localToWorld() const {
    if (worldEpoch_ == s_epoch) return worldCache_;
    RectTransform* p = frameParent();
    // The parent's matrix stands on the left so that the local transform applies first. The
    // recursion ends at a rectangle without a frame parent.
    worldCache_ = p ? p->localToWorld() * localToParent() : localToParent();
    worldEpoch_ = s_epoch;
    return worldCache_;
}

Vector3 RectTransform::position() const {
    return Vector3(localToWorld().Apply({0, 0}));
}

void RectTransform::set_position(Vector3 p) {
    RectTransform* parent = frameParent();
    Vector2 local = parent ? parent->worldToLocal().Apply(p.xy()) : p.xy();
    set_localPosition(Vector3(local));
}

// A plain per-axis product up the frame parents; rotations between them are not taken into
// account.
Vector3 RectTransform::lossyScale() const {
    Vector3 s = localScale_;
    for (RectTransform* p = frameParent(); p; p = p->frameParent())
        s = Vector3::Scale(s, p->localScale_);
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
    // The first call goes through even for an equal size, since gaining a root size also detaches
    // the rectangle from its parent's frame.
    if (hasRootSize_ && rootSize_ == size) return;
    hasRootSize_ = true;
    rootSize_ = size;
    Changed(true);
}

void RectTransform::ClearRootSize() {
    if (!hasRootSize_) return;
    hasRootSize_ = false;
    Changed(true);
}

// Must run while the old parent is still in place; RestoreWorld then works against the new one.
// Rotation is a sum of degrees and is not wrapped.
void RectTransform::CaptureWorld() {
    capturedWorldPos_ = position().xy();
    float rot = rotationZ_;
    for (RectTransform* p = frameParent(); p; p = p->frameParent()) rot += p->rotationZ_;
    capturedWorldRot_ = rot;
    Vector3 ls = lossyScale();
    capturedWorldScale_ = {ls.x, ls.y};
}

void RectTransform::RestoreWorld() {
    float parentRot = 0;
    Vector3 parentScale{1, 1, 1};
    if (RectTransform* p = frameParent()) {
        for (RectTransform* q = p; q; q = q->frameParent()) parentRot += q->rotationZ_;
        parentScale = p->lossyScale();
    }
    // Takes the new ancestors' share out of the captured values: a world rotation of 30 under a
    // parent at 90 becomes -60, and a world scale of 2 under a parent scale of 4 becomes 0.5. A
    // zero parent scale cannot be divided out, so the captured scale is used as it is.
    rotationZ_ = capturedWorldRot_ - parentRot;
    localScale_.x =
        parentScale.x != 0 ? capturedWorldScale_.x / parentScale.x : capturedWorldScale_.x;
    localScale_.y =
        parentScale.y != 0 ? capturedWorldScale_.y / parentScale.y : capturedWorldScale_.y;
    set_position(Vector3(capturedWorldPos_));
    // Rotation and scale were written past their setters, and set_position does nothing if the
    // anchored position already fits, so the caches are dropped here.
    Changed(false);
}

void RectTransform::Changed(bool sizeChanged) {
    ++version_;
    // Must precede the notification, so that a component reading rect() in its hook gets the new
    // size.
    ++s_epoch;
    if (sizeChanged) NotifySizeChanged();
}

void RectTransform::NotifySizeChanged() {
    // The rectangle's own components and every stretched descendant hear about the new size.
    GameObject* go = gameObject();
    if (!go) return;
    for (size_t i = 0; i < go->componentCount(); ++i)
        go->componentAt(i)->OnRectTransformDimensionsChange();
    for (int i = 0; i < go->childCount(); ++i) {
        RectTransform* child = go->GetChild(i)->transform();
        // A child anchored to a single point keeps its size whatever the parent does, so its whole
        // subtree is skipped.
        if (child->anchorMin_ != child->anchorMax_) child->NotifySizeChanged();
    }
}

}  // namespace Platform
