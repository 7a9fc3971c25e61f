// InputField.cpp: focus, per-character filtering, typed-text handling and the shown label.
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// UTF-8 to code points; a malformed byte becomes U+FFFD so nothing is lost silently.
std::u32string Decode(const std::string& s) {
    // Works through the bytes with `i` on the start of a sequence. A failed sequence advances by
    // one byte, not by its claimed length, so valid characters right after a bad byte are still
    // read.
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Drops the length bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Picks one to four bytes by the size of the code point and puts six bits in each byte after the
// first. U+20AC takes the three-byte branch and becomes E2 82 AC.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

// --- Settings ---

void InputField::set_characterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Running the current text through the filter again trims it to the new limit: "abcdef" with
    // limit 3 becomes "abc" and raises onValueChanged.
    SetText(text_, true);
}

void InputField::set_contentType(ContentType type) {
    contentType_ = type;
    // Characters the new type refuses are dropped from the existing text, so "a1b2" becomes "12"
    // under Pin.
    SetText(text_, true);
    UpdateLabel();
}

void InputField::set_asteriskChar(char32_t c) {
    asterisk_ = c;
    UpdateLabel();
}

void InputField::set_textComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::set_placeholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateLabel();
}

// --- Text ---

bool InputField::Append(std::u32string& t, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter the text
    // The limit is compared with code points already in `t`, before the new one is added.
    if (characterLimit_ > 0 && static_cast<int>(t.size()) >= characterLimit_) return false;
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            break;
        case ContentType::Pin:
            if (!IsDigit(c)) return false;
            break;
        case ContentType::IntegerNumber:
            // A minus is accepted just as the first character, so "-5" passes while "5-" loses its
            // minus.
            if (!IsDigit(c) && !(c == U'-' && t.empty())) return false;
            break;
        case ContentType::DecimalNumber:
            if (c == U'.') {
                if (t.find(U'.') != std::u32string::npos) return false;
            } else if (!IsDigit(c) && !(c == U'-' && t.empty())) {
                return false;
            }
            break;
        case ContentType::Alphanumeric:
            if (!IsDigit(c) && !(c >= U'a' && c <= U'z') && !(c >= U'A' && c <= U'Z')) return false;
            break;
    }
    t.push_back(c);
    return true;
}

// Rebuilds the value character by character through Append, so each one is judged against those
// accepted before it. Refused characters are skipped and the rest still count.
void InputField::SetText(const std::string& value, bool sendCallback) {
    std::u32string filtered;
    for (char32_t c : Decode(value)) Append(filtered, c);
    std::string next = Encode(filtered);
    if (next == text_) {
        // The label is refreshed even for equal text, since the mask may differ after a change of
        // content type.
        UpdateLabel();
        return;
    }
    text_ = std::move(next);
    // The label is updated before the callback, so a listener sees it agree with the new text.
    UpdateLabel();
    if (sendCallback) onValueChanged_.Invoke(text_);
}

std::string InputField::DisplayText() const {
    bool masked = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
    if (!masked) return text_;
    // Counts code points rather than bytes, so a two-byte letter shows one mask character.
    return Encode(std::u32string(Decode(text_).size(), asterisk_));
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) t->set_text(DisplayText());
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

// --- Focus ---

void InputField::ActivateInputField() {
    // A click and a selection can both arrive here; the focused_ test keeps the second from
    // overwriting the text saved for Escape.
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    focusFrame_ = Time::frameCount();
    originalText_ = text_;
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::EndEdit(bool cancelled) {
    if (!focused_) return;
    // Cleared before any callback runs, so a listener that calls DeactivateInputField does not
    // raise onEndEdit twice.
    focused_ = false;
    // Restoring the text may raise onValueChanged, which then comes before onEndEdit.
    if (cancelled) SetText(originalText_, true);
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(PointerEventData* eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* eventData) {
    EndEdit(false);
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling the field ends an edit in progress and keeps what was typed.
    EndEdit(false);
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_ || focusFrame_ == Time::frameCount()) return;
    if (!IsInteractable()) {
        EndEdit(false);
        return;
    }
    // Escape is tested before the typed text, so characters arriving in the same frame are
    // discarded.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    // Edits a decoded copy, so Backspace removes a whole character and the frame raises at most
    // one change. "x" plus typed "ab", Backspace, "c" gives "xac".
    std::u32string t = Decode(text_);
    bool finished = false;
    for (char32_t c : Decode(typed)) {
        // Tested ahead of readOnly_, so Enter also ends editing in a read-only field. Characters
        // after it in this frame are dropped.
        if (c == U'\n' || c == U'\r') {
            finished = true;
            break;
        }
        if (readOnly_) continue;
        if (c == U'\b') {
            if (!t.empty()) t.pop_back();
        } else {
            Append(t, c);
        }
    }
    std::string next = Encode(t);
    if (next != text_) {
        text_ = std::move(next);
        UpdateLabel();
        onValueChanged_.Invoke(text_);
    }
    // Runs last, so onEndEdit reports the text including this frame's characters.
    if (finished) EndEdit(false);
}

}  // namespace Platform
