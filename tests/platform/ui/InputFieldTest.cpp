// InputFieldTest.cpp: focus by click, typed text filtered by content type and length, masked
// display, Backspace, Enter and Escape, losing focus, and text set by code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventSystemFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

// Plays a user at an input field: taps and injected keys or text go in, frames run, and the
// results are read back. The constructor puts the field in the upper half of the screen and a
// plain image in the lower half, so a tap on one gives focus and a tap on the other takes it away.
// Listeners record each change and each end of editing in two lists, which lets tests check the
// notifications as well as the final text.
class InputFieldTest : public TestSupport::EventSystemFixture {
protected:
    InputFieldTest() {
        Image* box = MakeImage(root(), "field", {400, 80}, {0, 200});
        Text* label =
            MakeRect(box->gameObject(), "label", {380, 60})->gameObject()->AddComponent<Text>();
        // The label lies over the box. With raycasts off, a press lands on the box, which carries
        // the InputField.
        label->set_raycastTarget(false);
        Text* hint =
            MakeRect(box->gameObject(), "hint", {380, 60})->gameObject()->AddComponent<Text>();
        hint->set_raycastTarget(false);
        hint->set_text("Level number");
        field = box->gameObject()->AddComponent<InputField>();
        field->set_textComponent(label);
        field->set_placeholder(hint);
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        MakeImage(root(), "elsewhere", {400, 80}, {0, -200});
        engine().Step();
    }

    // The engine outlives this fixture's members; its teardown ends any editing.
    void TearDown() override {
        // gtest calls TearDown before the fixture is destroyed. The listeners capture this, so an
        // end-of-edit call arriving later would push into destroyed vectors.
        field->onValueChanged().RemoveAllListeners();
        field->onEndEdit().RemoveAllListeners();
    }

    // The whole string is injected before one frame runs, so it reaches the field as one edit and
    // gives one change notification.
    void Type(const std::string& text) {
        Input::InjectText(text);
        engine().Step();
    }
    // Press and release are both queued before any frame runs. One call counts as one key stroke,
    // as the single change per Backspace shows.
    void Key(KeyCode key) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        engine().RunFrames(2);
    }
    // What the label displays, which differs from field->text() when the content type masks it.
    std::string Shown() const { return field->textComponent()->text(); }

    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, ClickFocusesAndTypingEditsTheText) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "typing goes nowhere before the field is focused";
    Tap(Screen({0, 200}));
    EXPECT_TRUE(field->isFocused());
    Type("héllo");
    EXPECT_EQ(field->text(), "héllo");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "héll");
    EXPECT_EQ(Shown(), "héll");
    EXPECT_FALSE(field->placeholder()->enabled());
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);  // a two-byte character goes as one
    EXPECT_EQ(field->text(), "h");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // One entry for the whole typed word and one for each of the four Backspaces; Return ends
    // editing without adding a change.
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "héll", "hél", "hé", "h"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"h"}));
    Type("x");
    EXPECT_EQ(field->text(), "h");
}

// A limit of 0 means no limit. For the Pin case, "-12ab345" loses the minus and the letters,
// leaving 12345, which the limit cuts to 1234 and the label shows as four stars. The password's é
// takes two bytes but gives one star.
TEST_F(InputFieldTest, ContentTypesFilterEachCharacter) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    } cases[] = {
        {InputField::ContentType::Standard, 0, "a1 -.!", "a1 -.!", "a1 -.!"},
        {InputField::ContentType::IntegerNumber, 0, "-12a-3.4", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "-1.2.5x", "-1.25", "-1.25"},
        {InputField::ContentType::Alphanumeric, 0, "ab_1 Z", "ab1Z", "ab1Z"},
        {InputField::ContentType::Pin, 4, "-12ab345", "1234", "****"},
        {InputField::ContentType::Password, 0, "sécret", "sécret", "******"},
        {InputField::ContentType::IntegerNumber, 3, "98765", "987", "987"},
    };
    for (const Case& c : cases) {
        field->set_contentType(c.type);
        field->set_characterLimit(c.limit);
        // Text left by the previous case would otherwise stay in front of what is typed next.
        field->set_text("");
        Tap(Screen({0, 200}));
        Type(c.typed);
        EXPECT_EQ(field->text(), c.text) << c.typed;
        EXPECT_EQ(Shown(), c.shown) << c.typed;
        Tap(Screen({0, -200}));  // a press elsewhere ends editing
        EXPECT_FALSE(field->isFocused());
    }
}

// Escape turns 1234 back into the 12 that stood there when the field gained focus. Typing 5 in the
// second edit appends to it, and a tap elsewhere keeps 125. Both ways out report the final text to
// onEndEdit.
TEST_F(InputFieldTest, EscapeRestoresAndLosingFocusKeeps) {
    field->set_text("12");
    Tap(Screen({0, 200}));
    Type("34");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "12");
    EXPECT_FALSE(field->isFocused());
    Tap(Screen({0, 200}));
    Type("5");
    Tap(Screen({0, -200}));
    EXPECT_EQ(field->text(), "125");
    EXPECT_EQ(ends, (std::vector<std::string>{"12", "125"}));
}

TEST_F(InputFieldTest, TextSetByCodeIsFilteredToo) {
    field->set_contentType(InputField::ContentType::IntegerNumber);
    field->set_characterLimit(4);
    // Dropping the letters leaves 12345, and the limit of 4 then cuts it to 1234.
    field->set_text("a1b2c3d4e5");
    EXPECT_EQ(field->text(), "1234");
    // Forgets earlier notifications so that the list shows only what the next call causes.
    changes.clear();
    field->SetTextWithoutNotify("77");
    EXPECT_EQ(field->text(), "77");
    EXPECT_TRUE(changes.empty());
    // Brings the placeholder back, and gives the read-only check below an empty text to compare
    // with.
    field->set_text("");
    EXPECT_TRUE(field->placeholder()->enabled());

    field->set_interactable(false);
    Tap(Screen({0, 200}));
    EXPECT_FALSE(field->isFocused());
    field->set_interactable(true);
    field->set_readOnly(true);
    Tap(Screen({0, 200}));
    Type("9");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
