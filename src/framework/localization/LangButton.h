// LangButton.h: the language picker's button: it shows the current language's flag (and its
// label, "Язык: Русский"), hides the language settings when the build offers one language only,
// and can lay out one toggle per flag for choosing among the languages.
//
// Flags are named after the language members ("English", "Russian"); a flag with another name
// is reported and left out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/localization/Languages.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Kelda::Localization {

class LangButton : public Platform::Behaviour {
public:
    struct Flag {
        std::string name;  // the language's member name
        std::shared_ptr<const Platform::Sprite> sprite;
    };

    std::vector<Flag> lang_array;                         // the flag pictures
    Platform::Ref<Platform::GameObject> parentSettings;   // hidden with one language only
    Platform::Ref<Platform::GameObject> toggles_parrent;  // where SpawnToggles puts the toggles
    // The toggle to copy: an object with a Toggle, an Image for the flag and a LangToggle.
    Platform::Prefab toggle;
    Platform::Ref<Platform::Text> language_text;  // the label, when set

    // The flags by language, as indexed at creation.
    const std::map<Language, std::shared_ptr<const Platform::Sprite>>& flags() const {
        return flags_;
    }
    // Replaces the toggles under toggles_parrent with one per flag.
    void SpawnToggles();
    void ShowLanguage(Language lang);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Image> image_;
    std::map<Language, std::shared_ptr<const Platform::Sprite>> flags_;
};

}  // namespace Kelda::Localization
