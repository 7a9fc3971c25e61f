// UiFixture.h: a headless engine with an overlay canvas and helpers for building interface
// trees in interface tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRenderer.h"
#include "support/EngineFixture.h"

namespace TestSupport {

class UiFixture : public EngineFixture {
protected:
    UiFixture() { renderer().SetScreenSize({1080, 1920}); }
    // The screen is process-wide; leave it as the next test expects to find it.
    ~UiFixture() override { Platform::Screen::Reset(); }

    Platform::UIRenderer& renderer() { return *Platform::UIRenderer::Get(); }

    // A root overlay canvas with the default scaler (reference 1080 x 1920).
    Platform::Canvas* MakeCanvas(const std::string& name = "canvas", int sortingOrder = 0) {
        Platform::GameObject* go = Platform::GameObject::Create(name);
        auto* canvas = go->AddComponent<Platform::Canvas>();
        go->AddComponent<Platform::CanvasScaler>();
        canvas->set_sortingOrder(sortingOrder);
        return canvas;
    }

    // A child with point anchors at the parent's centre and the given size.
    static Platform::RectTransform* MakeRect(Platform::GameObject* parent, const std::string& name,
                                             Platform::Vector2 size,
                                             Platform::Vector2 position = {}) {
        Platform::GameObject* go = Platform::GameObject::Create(name, parent);
        Platform::RectTransform* rt = go->transform();
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        return rt;
    }
};

}  // namespace TestSupport
