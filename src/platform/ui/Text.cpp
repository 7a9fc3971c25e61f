// Text.cpp: text settings, preferred sizes and the text mesh.
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/RectTransform.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
namespace {

// Holds the settings of a text and turns them into preferred sizes and a mesh through two
// generators. Setters that change something go through Changed, which drops the cached sizes and
// marks mesh and layout dirty; Settings then gathers the fields for each generator call. Glyph
// widths come from the running UIRenderer, or from a fixed fallback.
ITextMeasurer& Measurer() {
    static FixedTextMeasurer fallback;  // only when no engine runs
    UIRenderer* r = UIRenderer::Get();
    return r ? r->textMeasurer() : fallback;
}

unsigned MetricsVersion() {
    UIRenderer* r = UIRenderer::Get();
    return r ? r->metricsVersion() : 0;
}

}  // namespace

void Text::set_text(std::string value) {
    if (text_ == value) return;
    text_ = std::move(value);
    Changed();
}

void Text::set_font(std::string name) {
    if (font_ == name) return;
    font_ = std::move(name);
    Changed();
}

void Text::set_fontSize(int size) {
    // Zero and negative sizes become 1 before the comparison, so setting 0 on a text of size 1
    // changes nothing.
    SetProperty(fontSize_, std::max(1, size));
}

void Text::set_color(Color c) {
    // Colour changes the vertices only; sizes stay.
    Graphic::set_color(c);
}

void Text::Changed() {
    preferredWidthValid_ = false;
    preferredHeightValid_ = false;
    SetVerticesDirty();
    SetLayoutDirty();
}

TextGenerationSettings Text::Settings() const {
    TextGenerationSettings s;
    // Points at this object's own string, so the settings must not outlive the Text.
    s.font = &font_;
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.richText = richText_;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.bestFit = bestFit_;
    s.bestFitMinSize = bestFitMin_;
    s.bestFitMaxSize = bestFitMax_;
    s.color = color();
    return s;
}

// New font metrics make cached sizes wrong without any setter being called, so the size getters
// call this before trusting their cache.
void Text::CheckMetrics() const {
    unsigned v = MetricsVersion();
    if (v == metricsSeen_) return;
    metricsSeen_ = v;
    preferredWidthValid_ = false;
    preferredHeightValid_ = false;
}

float Text::preferredWidth() const {
    CheckMetrics();
    if (!preferredWidthValid_) {
        // A separate generator, because measuring overwrites the lines and advances that the mesh
        // build left behind.
        preferredWidth_ = measureGenerator_.PreferredWidth(text_, Settings(), Measurer());
        preferredWidthValid_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    CheckMetrics();
    float width = transform()->rect().width;
    // Wrapping depends on the width, so a height cached for one width does not serve another.
    if (!preferredHeightValid_ || width != preferredHeightForWidth_) {
        preferredHeight_ = measureGenerator_.PreferredHeight(text_, Settings(), Measurer(), width);
        preferredHeightForWidth_ = width;
        preferredHeightValid_ = true;
    }
    return preferredHeight_;
}

int Text::lineCount() {
    // The line count is a result of building the mesh, so the mesh is asked for first.
    GetMesh();
    return meshGenerator_.lineCount();
}

int Text::fontSizeUsed() {
    GetMesh();
    return meshGenerator_.fontSizeUsed();
}

int Text::glyphFontSize() const {
    // Being const, this does not build the mesh; under best fit it reports the size chosen by the
    // last Populate.
    return bestFit_ ? meshGenerator_.fontSizeUsed() : fontSize_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    meshGenerator_.Populate(text_, Settings(), Measurer(), transform()->rect(), vh);
}

void Text::OnRectTransformDimensionsChange() {
    Graphic::OnRectTransformDimensionsChange();
}

}  // namespace Platform
