// SaveDocumentFuzz.cpp: feeds arbitrary bytes as a stored progress document to the game
// controller's reader, then writes it back: whatever was read must write as plain, valid UTF-8
// JSON that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Culture.h"
#include "platform/services/Debug.h"
#include "puzzle/model/GameController.h"
#include "shell/Json.h"

namespace {

Tessary::GameController& Controller() {
    static std::unique_ptr<Platform::Engine> engine;
    static Tessary::GameController* controller = nullptr;
    if (!controller) {
        Platform::Debug::SetEchoToConsole(false);
        engine = std::make_unique<Platform::Engine>(std::make_unique<Platform::HeadlessBackend>());
        Platform::Engine::ActivationScope hold;
        controller =
            Platform::GameObject::Create("GameController")->AddComponent<Tessary::GameController>();
        Tessary::PackInfo pack;
        Tessary::CategoryInfo category;
        category.levelFiles.emplace_back(
            R"({"id":"a","type":1,"letters":"ab","words":[{"word":"ab"}]})");
        category.levelFiles.emplace_back(
            R"({"id":"b","type":0,"letters":"ab","rowCount":1,"colCount":2,
            "words":[{"word":"ab","rowIndex":0,"colIndex":0}]})");
        pack.categoryInfos.push_back(std::move(category));
        controller->wordPackData.packInfos.push_back(std::move(pack));
    }
    return *controller;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tessary::GameController& controller = Controller();
    const Orlune::JsonParseResult read =
        Orlune::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok) return 0;
    controller.levelSaveDatas().Clear();
    controller.ParseSaveData(read.value);

    const std::string written = Orlune::Json::Write(controller.Save());
    if (!Platform::Culture::IsValidUtf8(written)) __builtin_trap();
    const Orlune::JsonParseResult again = Orlune::Json::Parse(written);
    if (!again.ok) __builtin_trap();
    controller.levelSaveDatas().Clear();
    controller.ParseSaveData(again.value);
    if (Orlune::Json::Write(controller.Save()) != written) __builtin_trap();

    // Resuming a stored level must cope with whatever grid the record holds.
    for (int n = 1; n <= 2; ++n) {
        controller.StartLevel(n, "levelSelected");
        controller.OnWordGridCellClicked(0, 1);
        controller.OnWordSelected("ab");
    }
    return 0;
}
