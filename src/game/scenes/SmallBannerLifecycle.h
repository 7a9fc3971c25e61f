// SmallBannerLifecycle.h: the game's banner rules: no scene is without a banner, and in
// "Main_Grid" it sits at the top centre (the game's layout leaves room for it there).
#pragma once

#include <map>
#include <set>
#include <string>

#include "framework/ads/BaseBannerLifecycle.h"

class SmallBannerLifecycle : public Kelda::ADS::SmallBannerAdLifecycle {
public:
    std::set<std::string> not_allowed_scenes;
    std::map<std::string, Kelda::ADS::AdPosition> position_override_scenes = {
        {"Main_Grid", Kelda::ADS::AdPosition::TopCenter}};

    bool IsVisibleOnScene(const std::string& scene) const override {
        if (not_allowed_scenes.count(scene)) return false;
        return SmallBannerAdLifecycle::IsVisibleOnScene(scene);
    }
    Kelda::ADS::AdPosition GetPositionOnScene(const std::string& scene) const override {
        auto it = position_override_scenes.find(scene);
        if (it != position_override_scenes.end()) return it->second;
        return SmallBannerAdLifecycle::GetPositionOnScene(scene);
    }
};
