// SceneData.h: what the scene manager keeps per scene (engine-internal).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Platform {

struct SceneManager::Data {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    bool persistent = false;  // the DontDestroyOnLoad scene
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace Platform
