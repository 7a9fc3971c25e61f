// Text.h: a graphic that draws a UTF-8 string in one font, with alignment, wrapping, simple
// rich text and preferred sizes from the backend's font metrics.
//
// Its mesh is one quad (six vertices, in the VertexHelper order) per visible character, in
// the order of the characters, spaces and tags excluded; each vertex carries the character's
// code point, so mesh modifiers can move characters and renderers know what to draw. Sizes
// come from UIRenderer::textMeasurer() (see TextMeasurer.h for the fixed headless rule).
// As a layout element: minimum 0, preferred = the unwrapped width of the widest line, and the
// height of the lines wrapped at the current width; no flexible size.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextGenerator.h"

namespace Platform {

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string value);
    // "" is the backend's default face.
    const std::string& font() const { return font_; }
    void set_font(std::string name);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size);  // at least 1
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle style) { SetProperty(fontStyle_, style); }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { SetProperty(alignment_, a); }
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float v) { SetProperty(lineSpacing_, v); }
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool v) { SetProperty(richText_, v); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m) { SetProperty(horizontalOverflow_, m); }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m) { SetProperty(verticalOverflow_, m); }
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool v) { SetProperty(bestFit_, v); }
    int resizeTextMinSize() const { return bestFitMin_; }
    void set_resizeTextMinSize(int v) { SetProperty(bestFitMin_, v); }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void set_resizeTextMaxSize(int v) { SetProperty(bestFitMax_, v); }

    void set_color(Color c) override;

    // After the last mesh build.
    int lineCount();
    int fontSizeUsed();  // differs from fontSize() under best fit

    const std::string& glyphFont() const override { return font_; }
    int glyphFontSize() const override;

    // ILayoutElement
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    void OnRectTransformDimensionsChange() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();
    TextGenerationSettings Settings() const;
    void CheckMetrics() const;

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool richText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10, bestFitMax_ = 40;

    TextGenerator meshGenerator_;
    mutable TextGenerator measureGenerator_;
    // Preferred sizes, cached until the text, a setting, the width or the metrics change.
    mutable unsigned metricsSeen_ = 0;
    mutable bool preferredWidthValid_ = false;
    mutable float preferredWidth_ = 0;
    mutable bool preferredHeightValid_ = false;
    mutable float preferredHeightForWidth_ = -1;
    mutable float preferredHeight_ = 0;
};

}  // namespace Platform
