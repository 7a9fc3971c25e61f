// TextTableLoadable.h: the current language's text table as a loadable of the scene loader, so
// the first transition keeps the screen dark until the table has arrived (from the game's
// content, the cache or a download), or has fallen back to the shipped table.
//
// It only watches: the localization manager starts and answers the load. Done once the manager
// reports the table ready (IsTextReady); a download that hangs is given up by the loader's
// time limit, and the shipped table the manager falls back on stays in use.
//
// Connection: the composition registers one with LoadableRegistry at start-up.
#pragma once

#include <memory>
#include <string>

#include "framework/core/ILoadable.h"

namespace Kelda::Localization {

class TextTableLoadable : public ILoadable {
public:
    static constexpr const char* kIdentifier = "LocalizationTextTable";

    std::string identifier() const override { return kIdentifier; }
    bool isDone() const override;
    float progress() const override { return isDone() ? 1.0f : 0.0f; }
    std::unique_ptr<Platform::IEnumerator> GetEnumerator() override;
    void Dispose() override { disposed_ = true; }

private:
    bool disposed_ = false;
};

}  // namespace Kelda::Localization
