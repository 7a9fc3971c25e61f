// ScriptChecks.cpp: answering a script's checks from the game controller's state.
#include "game/scenes/ScriptChecks.h"

#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/HouseAdsService.h"
#include "game/ScriptRunner.h"
#include "game/scenes/GameAds.h"
#include "game/scenes/LayoutCheck.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"
#include "puzzle/model/GameController.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"
#include "shell/finger/Finger.h"

namespace Wordwheel::Scenes {

namespace {

// Answers one script check: an empty string means that it holds, and another string is the
// sentence telling what was found instead. CheckGame splits the line with Words and offers the
// words first to CheckSceneFlow, which needs no game controller. When that declines, the
// controller is looked up and its state, the shell's screens, popups and sounds, or the visible
// texts are compared. Checks on the level in play come last, behind one test that there is a
// level. No result is kept between calls: managers and elements are looked up afresh for each
// check.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // The pieces are views into the caller's line, not copies, so the line must outlive the
        // list; the `shows` check relies on this to turn a word back into its position. Trailing
        // blanks leave i equal to start and add no empty word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The number has to use up the whole word: "12" and "-3" pass, while "12x", "+5", an empty word
// and a value beyond int32_t fail. `out` may have been written even on failure ("12x" leaves 12),
// so callers use it only after true.
bool Integer(std::string_view s, int32_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// 'text', with its quotes (built by appending: GCC 12 warns falsely on "'" + std::string).
std::string Quoted(std::string_view text) {
    std::string out(1, '\'');
    out.append(text).push_back('\'');
    return out;
}

// Joins the words in their stored order, as in "cat, dog"; an empty list becomes "none" so that
// the failure sentence still reads as one.
std::string FoundList(const Tessary::LevelSaveData& record) {
    std::string list;
    for (const std::string& w : record.foundWords) list += (list.empty() ? "" : ", ") + w;
    return list.empty() ? "none" : list;
}

std::string CheckScreen(std::string_view id) {
    auto* screens = Platform::Object::FindObjectOfType<Orlune::ScreenManager>();
    if (!screens) return "there is no screen manager";
    const std::string current = screens->CurrentScreenId();
    if (current != id) return "the screen " + Quoted(current) + " is shown";
    // Shown and settled: a transition still running is not yet "on" the screen.
    Orlune::Screen* screen = screens->CurrentScreen();
    // The current screen is left out, as it is the one expected to be visible, and empty
    // references in the list are passed over.
    for (const Platform::Ref<Orlune::Screen>& other : screens->screens)
        if (other && other.get() != screen && other->IsVisible())
            return "the screen " + Quoted(other->id) + " is still visible";
    return "";
}

// The top open popup, or "none" when no popup is open.
std::string CheckPopup(std::string_view id) {
    auto* popups = Platform::Object::FindObjectOfType<Orlune::PopupManager>();
    if (!popups) return "there is no popup manager";
    const std::vector<Orlune::Popup*> open = popups->ActivePopups();
    // The last active popup counts as the top one. With none open the word "none" is compared like
    // an id, so `popup none` needs no branch of its own.
    const std::string top = open.empty() ? "none" : popups->IdOf(open.back());
    return top == id ? "" : "the top popup is " + Quoted(top);
}

// Screen pixels (y up) to the script's reference units (y down), as the script maps them.
Platform::Vector2 ToReference(Platform::Vector3 screen) {
    // This size is used when there is no UIRenderer to ask, so that the mapping still has a screen
    // to work from.
    Platform::Vector2 size{540, 960};
    if (Platform::UIRenderer* ui = Platform::UIRenderer::Get()) size = ui->screenSize();
    return ScriptRunner::ScreenToReference({screen.x, screen.y}, size, Platform::Screen::safeArea(),
                                           {1080, 1920});
}

// For messages only: the casts cut the fraction off, so 539.9 is shown as 539, while the
// comparisons use the full values.
std::string PointText(Platform::Vector2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " +
           std::to_string(static_cast<int>(p.y)) + ")";
}

// The shown tutorial hand's point, in reference units; nothing when no hand is shown.
std::optional<Platform::Vector2> ShownFinger() {
    // A hand whose object, or a parent of it, is inactive is passed over, so one that exists but
    // is switched off counts as hidden. The first active one found is used.
    for (Orlune::Finger* f : Platform::Object::FindObjectsOfType<Orlune::Finger>())
        if (f->gameObject()->activeInHierarchy()) return ToReference(f->transform()->position());
    return std::nullopt;
}

// finger hidden | finger at X Y R | finger on LETTER | finger off-letters
std::string CheckFinger(const std::vector<std::string_view>& w) {
    const std::optional<Platform::Vector2> at = ShownFinger();
    // Tested before the missing-hand answer because this is the one form that holds without a
    // hand. The forms below can then read `at` without asking again.
    if (w.size() == 2 && w[1] == "hidden")
        return at ? "the tutorial hand is shown at " + PointText(*at) : "";
    if (!at) return "no tutorial hand is shown";
    if (w.size() == 5 && w[1] == "at") {
        int32_t x = 0, y = 0, r = 0;
        if (!Integer(w[2], x) || !Integer(w[3], y) || !Integer(w[4], r))
            return "finger at wants three whole numbers";
        const float dx = at->x - static_cast<float>(x), dy = at->y - static_cast<float>(y);
        // Squares are compared, which spares the root, and the edge counts as inside: for `finger
        // at 540 1200 50` a hand at (570, 1240) is off by 30 and 40, and 900 + 1600 = 2500 equals
        // 50 × 50, so it holds.
        if (dx * dx + dy * dy <= static_cast<float>(r) * static_cast<float>(r)) return "";
        return "the tutorial hand is at " + PointText(*at);
    }
    if ((w.size() == 3 && w[1] == "on") || (w.size() == 2 && w[1] == "off-letters")) {
        auto* wheel = Platform::Object::FindObjectOfType<Tessary::LetterWheel>();
        // Both forms need the wheel: without it `off-letters` fails too, instead of holding just
        // because there are no letters to be on.
        if (!wheel) return "there is no letter wheel";
        std::string under;
        for (const auto& ref : wheel->letterUIs()) {
            if (!ref) continue;
            Platform::Vector3 corners[4];
            ref->rectTransform()->GetWorldCorners(corners);
            // Two opposite corners are enough for the box. The mapping turns y over, so the corner
            // that was lower on the screen gets the larger y; the min and max below make the test
            // independent of that order.
            const Platform::Vector2 a = ToReference(corners[0]), b = ToReference(corners[2]);
            const bool inside = at->x >= std::min(a.x, b.x) && at->x <= std::max(a.x, b.x) &&
                                at->y >= std::min(a.y, b.y) && at->y <= std::max(a.y, b.y);
            // If rectangles overlap, the last letter that holds the point wins. `under` stays
            // empty when no letter does, which is what `off-letters` asks for.
            if (inside) under = ref->Character();
        }
        if (w[1] == "off-letters")
            return under.empty() ? "" : "the tutorial hand is on the letter " + Quoted(under);
        if (under == w[2]) return "";
        return "the tutorial hand is at " + PointText(*at) +
               (under.empty() ? ", on no letter" : ", on the letter " + Quoted(under));
    }
    return "unknown check " + Quoted("finger") +
           " (finger hidden, finger at X Y R, finger on LETTER, finger off-letters)";
}

// The text shown by the element at `path` (from the scene's root): `want` exactly, and on screen.
std::string CheckText(std::string_view path, std::string_view want) {
    // Existence, a Text component and visibility are tested before the wording, so that each
    // failure gets its own sentence. The comparison is exact, with letter case and inner spaces
    // included.
    Platform::GameObject* go = Platform::GameObject::Find(std::string(path));
    if (!go) return "there is no element " + Quoted(path);
    auto* text = go->GetComponent<Platform::Text>();
    if (!text) return Quoted(path) + " shows no text";
    if (!go->activeInHierarchy()) return Quoted(path) + " is hidden";
    if (text->text() != want) return Quoted(path) + " shows " + Quoted(text->text());
    return "";
}

// Visible texts: on an active object with an enabled Text, in tree order.
std::vector<const Platform::Text*> VisibleTexts() {
    std::vector<const Platform::Text*> out;
    for (const Platform::Text* t : Platform::Object::FindObjectsOfType<Platform::Text>())
        if (t->isActiveAndEnabled() && !t->text().empty()) out.push_back(t);
    return out;
}

// No visible text is the missing-text marker or has it inside.
std::string CheckTexts() {
    for (const Platform::Text* t : VisibleTexts())
        if (t->text().find(Kelda::Localization::LocalizationText::empty) != std::string::npos)
            return "the text of " + Quoted(t->gameObject()->name()) + " is " + Quoted(t->text());
    return "";
}

std::string CheckShows(std::string_view wanted) {
    // One exact match is enough. On failure the wanted text is named, since there is no single
    // text that was found in its place.
    for (const Platform::Text* t : VisibleTexts())
        if (t->text() == wanted) return "";
    return "no visible text is " + Quoted(wanted);
}

}  // namespace

// --- The start-up and the scene loader (these hold without a game scene) ---

constexpr const char* kNotAFlowCheck = "\x01";

// Returns kNotAFlowCheck for a line it does not answer, including a known word with other
// arguments, such as `loading maybe`. An empty string could not serve for that, as it means the
// check holds. CheckGame then carries on with its own tests.
static std::string CheckSceneFlow(const std::vector<std::string_view>& w) {
    using Kelda::SceneManagement::SceneLoaderBase;
    if (w[0] == "scene" && w.size() == 2) {
        const std::string active = SceneLoaderBase::GetCurrentSceneName();
        return active == w[1] ? "" : "the active scene is " + Quoted(active);
    }
    if (w[0] == "loading" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        const bool loading = SceneLoaderBase::IsLoadingLevel();
        if (loading == (w[1] == "on")) return "";
        return loading ? "a scene transition is running" : "no scene transition is running";
    }
    // `consent shown|none`: whether the ad service's consent dialog is on screen.
    if (w[0] == "consent" && w.size() == 2 && (w[1] == "shown" || w[1] == "none")) {
        auto* house = dynamic_cast<Kelda::ADS::HouseAdsService*>(Kelda::ADS::AdsManager::service());
        // The cast gives null both when there is no service and when it is of another kind; either
        // counts as no dialog, so `consent none` holds then.
        const bool shown = house && house->consentDialog();
        if (shown == (w[1] == "shown")) return "";
        return shown ? "the consent dialog is on screen" : "no consent dialog is on screen";
    }
    // `text KEY WORDS...`: the current text table's text of KEY (`text /PATH ...` is an
    // element's shown text, answered by CheckGame).
    if (w[0] == "text" && w.size() >= 3 && !w[1].starts_with('/')) {
        std::string want;
        // The words are joined by single spaces, so `text KEY a   b` expects "a b". The `text
        // /PATH` form differs: it keeps the inner blanks as written.
        for (size_t i = 2; i < w.size(); ++i) want += (i > 2 ? " " : "") + std::string(w[i]);
        const std::string have = Kelda::Localization::LocalizationManager::GetString(w[1]);
        return have == want ? "" : Quoted(w[1]) + " reads " + Quoted(have);
    }
    return kNotAFlowCheck;
}

std::string CheckGame(std::string_view check) {
    const std::vector<std::string_view> w = Words(check);
    if (w.empty()) return "the check is empty";
    // This has to run before the controller lookup, or a `scene` or `loading` check during the
    // start-up would be answered with the missing controller. The marker is compared by content,
    // so no failure sentence may be equal to it.
    if (std::string flow = CheckSceneFlow(w); flow != kNotAFlowCheck) return flow;
    // Looked up without the single-instance warning: a missing game is this check's answer.
    auto* gc = Platform::Object::FindObjectOfType<Tessary::GameController>();
    if (!gc) return "there is no game controller (is the game scene loaded?)";
    // This can be null, as when no level is in play. The checks from here down to `ad` do not read
    // it, and the test after them guards the rest.
    const std::shared_ptr<Tessary::ActiveLevel>& level = gc->CurrentActiveLevel();

    // Passed on without a word count: CheckFinger tests its own forms and has its own list of them
    // for the answer.
    if (w[0] == "finger") return CheckFinger(w);
    if (w[0] == "layout" && w.size() == 1) return CheckLayout();
    if (w[0] == "coins" && w.size() == 2) {
        int32_t n = 0;
        if (!Integer(w[1], n)) return Quoted(w[1]) + " is not a whole number";
        return gc->Coins() == n ? "" : "the player has " + std::to_string(gc->Coins()) + " coins";
    }
    if (w[0] == "points" && w.size() == 2) {
        int32_t n = 0;
        if (!Integer(w[1], n)) return Quoted(w[1]) + " is not a whole number";
        return gc->GamePoints() == n
                   ? ""
                   : "the player has " + std::to_string(gc->GamePoints()) + " points";
    }
    // Here w[1] starts with "/", since CheckSceneFlow has already answered the other `text` lines
    // of three or more words.
    if (w[0] == "text" && w.size() >= 3) {
        // The expected text is the rest of the line after the path, as written.
        const size_t at = check.find(w[1]) + w[1].size();
        std::string_view rest = check.substr(at);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        // Words splits at blanks and tabs only, so the "\r" of a line ended by CR LF would
        // otherwise remain in the expected text and spoil the exact comparison.
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        return CheckText(w[1], rest);
    }
    if (w[0] == "screen" && w.size() == 2) return CheckScreen(w[1]);
    if (w[0] == "texts" && w.size() == 1) return CheckTexts();
    if (w[0] == "shows" && w.size() >= 2) {
        // The text is the rest of the line after the word, spaces inside it kept.
        const size_t at = static_cast<size_t>(w[1].data() - check.data());
        // w[1] points into `check`, so the difference of the pointers is its position: in `shows
        // Well done` that is 6, which leaves "Well done". Blanks at the end are kept and have to
        // match as well.
        return CheckShows(check.substr(at));
    }
    if (w[0] == "language" && w.size() == 2) {
        const std::string_view current =
            Kelda::Localization::Languages::Name(Kelda::Localization::Languages::GetLanguage());
        if (current != w[1]) return "the language is " + Quoted(current);
        // The chosen language and the language of the loaded table are separate values. Both have
        // to agree, so the check does not hold while the choice is new and the table is still the
        // old one.
        if (Kelda::Localization::LocalizationManager::loaded_text_lang() !=
            Kelda::Localization::Languages::GetLanguage())
            return "the texts shown are not yet in " + Quoted(current);
        return "";
    }
    if (w[0] == "popup" && w.size() == 2) return CheckPopup(w[1]);
    if ((w[0] == "music" || w[0] == "sound") && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        auto* sounds = Platform::Object::FindObjectOfType<Orlune::SoundManager>();
        if (!sounds) return "there is no sound manager";
        const bool want = w[1] == "on";
        if (w[0] == "sound") {
            if (sounds->IsSoundEffectsOn() == want) return "";
            // Reached only when the switch differs from `want`, so the word is the opposite one:
            // wanting on and failing means that the effects are off.
            return std::string("sound effects are ") + (want ? "off" : "on");
        }
        // Music that is on is also playing: the switch and what is heard agree.
        const bool looping = !sounds->loopingAudioSources().empty();
        // `music off` needs silence in the same way: a loop still in the list fails it. A switch
        // that is on without a loop is answered with "music is switched on and silent".
        if (sounds->IsMusicOn() == want && looping == want) return "";
        return std::string("music is switched ") + (sounds->IsMusicOn() ? "on" : "off") +
               (looping ? " and playing" : " and silent");
    }
    if (w[0] == "ad" && w.size() == 2 && (w[1] == "shown" || w[1] == "none" || w[1] == "banner")) {
        // The banner is asked for separately and says nothing about full-screen ads; `shown` and
        // `none` are the two opposite answers to the full-screen question.
        if (w[1] == "banner") return BannerOnScreen() ? "" : "the banner is not on screen";
        const bool shown = Kelda::ADS::AdsInterop::isFullscreenAdVisible();
        if (shown == (w[1] == "shown")) return "";
        return shown ? "a full-screen ad is on screen" : "no full-screen ad is on screen";
    }
    // The checks below read the level's data and save record without testing them again, so they
    // must stay under this line. A new check that needs no level belongs above it.
    if (!level || !level->levelData || !level->levelSaveData) return "no level is in play";
    if (w[0] == "level" && w.size() == 2) {
        int32_t n = 0;
        if (!Integer(w[1], n)) return Quoted(w[1]) + " is not a whole number";
        const int32_t playing = level->levelData->GameLevelNumber;
        return playing == n ? "" : "level " + std::to_string(playing) + " is in play";
    }
    if (w[0] == "board-complete" && w.size() == 1) {
        // The controller's own rule decides, so a script and the game cannot disagree on when a
        // board is complete.
        if (Tessary::GameController::IsBoardComplete(*level)) return "";
        return "the board is not complete; found: " + FoundList(*level->levelSaveData);
    }
    if (w[0] == "found" && w.size() == 2) {
        const auto& found = level->levelSaveData->foundWords;
        // Words are compared as stored, so the script has to write WORD in the same letter case.
        if (std::find(found.begin(), found.end(), w[1]) != found.end()) return "";
        return Quoted(w[1]) + " is not found; found: " + FoundList(*level->levelSaveData);
    }
    // A known word with the wrong number of arguments, such as `coins` alone, ends here as well,
    // which is why the answer lists the forms. Extend the list together with the tests above.
    return "unknown check " + Quoted(check) +
           " (level N, board-complete, found WORD, coins N, points N, screen ID, popup ID|none, "
           "music on|off, sound on|off, ad shown|none|banner, finger ..., language NAME, texts, "
           "shows TEXT, scene NAME, loading on|off, consent shown|none, text KEY TEXT, text /PATH "
           "TEXT, layout)";
}

}  // namespace Wordwheel::Scenes
