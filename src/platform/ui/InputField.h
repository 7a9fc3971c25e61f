// InputField.h: a one-line text entry: focused by a click (or by being selected), it takes the
// frame's typed text from Input, filters it by content type and length, shows it (masked for
// passwords and PINs) in its Text, and reports changes and the end of editing.
//
// Editing appends at the end and Backspace removes the last character; Enter ends editing and
// keeps the text, Escape ends it and puts back the text it had when editing began. Losing the
// selection (a press elsewhere) also ends editing. onEndEdit is raised whenever editing ends.
// Lengths count characters (code points), not bytes. Text set by code is filtered the same way.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,       // anything printable
        IntegerNumber,  // digits, with a leading minus
        DecimalNumber,  // digits and one point, with a leading minus
        Alphanumeric,   // ASCII letters and digits
        Pin,            // digits only, masked
        Password,       // anything printable, masked
    };

    const std::string& text() const { return text_; }
    void set_text(const std::string& value) { SetText(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
    int characterLimit() const { return characterLimit_; }  // 0: no limit
    void set_characterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType type);
    char32_t asteriskChar() const { return asterisk_; }
    void set_asteriskChar(char32_t c);
    bool readOnly() const { return readOnly_; }
    void set_readOnly(bool v) { readOnly_ = v; }

    Text* textComponent() const { return textComponent_.get(); }
    void set_textComponent(Text* text);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* graphic);

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // What the text component shows: the text, or one mask character per character.
    std::string DisplayText() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetText(const std::string& value, bool sendCallback);
    // Appends `c` when the content type and the limit allow it.
    bool Append(std::u32string& text, char32_t c) const;
    void EndEdit(bool cancelled);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    char32_t asterisk_ = U'*';
    bool readOnly_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;

    bool focused_ = false;
    int focusFrame_ = -1;  // typing from the frame of the focusing click is not taken
    std::string originalText_;
};

}  // namespace Platform
