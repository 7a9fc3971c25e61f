// LayoutElement.cpp: authored layout sizes; every change queues the enclosing layout.
#include "platform/ui/LayoutElement.h"

#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Platform {
namespace {

// Stores layout sizes and asks for a rebuild when one really changes. Each setter goes through
// Assign, which reports whether the value differed, and then Changed, which queues the rebuild if
// the component is active. Values set while it is inactive are kept and take effect through
// OnEnable.
template <class T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

void LayoutElement::Changed() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void LayoutElement::set_ignoreLayout(bool v) {
    if (Assign(ignoreLayout_, v)) Changed();
}
void LayoutElement::set_minWidth(float v) {
    if (Assign(minWidth_, v)) Changed();
}
void LayoutElement::set_minHeight(float v) {
    if (Assign(minHeight_, v)) Changed();
}
void LayoutElement::set_preferredWidth(float v) {
    if (Assign(preferredWidth_, v)) Changed();
}
void LayoutElement::set_preferredHeight(float v) {
    if (Assign(preferredHeight_, v)) Changed();
}
void LayoutElement::set_flexibleWidth(float v) {
    if (Assign(flexibleWidth_, v)) Changed();
}
void LayoutElement::set_flexibleHeight(float v) {
    if (Assign(flexibleHeight_, v)) Changed();
}
void LayoutElement::set_layoutPriority(int v) {
    if (Assign(layoutPriority_, v)) Changed();
}

void LayoutElement::OnEnable() {
    Changed();
}
void LayoutElement::OnDisable() {
    // Calls the rebuilder directly, because the active test in Changed() could suppress the
    // request while the component is being disabled.
    LayoutRebuilder::MarkLayoutForRebuild(transform());
}

}  // namespace Platform
