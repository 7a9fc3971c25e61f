// TextTableLoadable.cpp: waiting for the text table.
#include "framework/localization/TextTableLoadable.h"

#include "framework/localization/LocalizationManager.h"

namespace Kelda::Localization {
namespace {

// One frame at a time until the table is ready.
class WaitForTable : public Platform::IEnumerator {
public:
    explicit WaitForTable(const TextTableLoadable* owner) : owner_(owner) {}
    bool MoveNext() override { return !owner_->isDone(); }
    Platform::Yield& Current() override {
        current_ = nullptr;
        return current_;
    }

private:
    const TextTableLoadable* owner_;
    Platform::Yield current_;
};

}  // namespace

bool TextTableLoadable::isDone() const {
    return disposed_ || LocalizationManager::IsTextReady();
}

std::unique_ptr<Platform::IEnumerator> TextTableLoadable::GetEnumerator() {
    return std::make_unique<WaitForTable>(this);
}

}  // namespace Kelda::Localization
