// LoadableObject.h: the base of loadables that know how to load themselves (a download, a
// table): registered for the next transition, loaded at once in the background, or tied to the
// scenes that need it, in which case it rides along as a scene offer (priority 40) and joins the
// transitions into those scenes.
//
// Subclasses give progress() and GetInstruction() (the loading steps). Hold it in a shared_ptr
// (the registries share it). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"

namespace Kelda::SceneManagement {

class LoadableObject : public ILoadable,
                       public ISceneOffer,
                       public std::enable_shared_from_this<LoadableObject> {
public:
    static constexpr uint8_t modeNotLoad = 0;
    static constexpr uint8_t modeLoadAsync = 1;
    static constexpr uint8_t modeLoadForNextScene = 2;

    explicit LoadableObject(std::string identifier) : identifier_(std::move(identifier)) {}

    // --- ILoadable ---
    std::string identifier() const override { return identifier_; }
    bool isDone() const override { return isDone_; }
    std::string GetProgressBytesString() const override;
    std::unique_ptr<Platform::IEnumerator> GetEnumerator() override;
    void Dispose() override { isDone_ = true; }

    // --- Loading entry points ---
    void LoadForNextScene();
    void Preload() { LoadForNextScene(); }
    void SetNecessaryAll() { LoadForNextScene(); }
    void LoadAsync();
    void LoadOnZeroScene();
    void SetNecessaryFor(std::vector<std::string> scenes);
    void ClearNecessaryAll();
    bool IsValidURL() const;

    // --- ISceneOffer ---
    int32_t priority() const override { return 40; }
    bool IsEmpty() const override { return false; }
    bool IsValid() const override { return !isDone_ && dependent_scenes.has_value(); }
    OfferReply TryShow(const std::string& current, const std::string& target) override;

    uint8_t loadMode = modeNotLoad;
    bool loadPrepared = false;
    std::optional<std::vector<std::string>> dependent_scenes;
    int64_t content_length = 0;  // bytes; 0 = unknown

protected:
    virtual Platform::Routine GetInstruction() = 0;
    Platform::Routine DefaultLoader();
    std::string identifier_;
    bool isDone_ = false;
};

}  // namespace Kelda::SceneManagement
