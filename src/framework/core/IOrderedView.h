// IOrderedView.h: a panel that competes for the top of the screen through the ordered-views
// registry; told when the registry shows or hides it.
//
// The registry does not own views: each view carries a liveness token that its destructor
// clears, and the registry holds it weakly, so a view destroyed without RemoveView is detected
// and dropped (with a warning) instead of being called.
#pragma once

#include <memory>

namespace Kelda {

class IOrderedView {
public:
    virtual ~IOrderedView() { alive_.reset(); }
    virtual void OnVisibilityChanged(bool visible) = 0;

    // For the registry: reads as expired once the view is gone.
    std::weak_ptr<void> liveness() const { return alive_; }

protected:
    IOrderedView() = default;
    IOrderedView(const IOrderedView&) : IOrderedView() {}
    IOrderedView& operator=(const IOrderedView&) { return *this; }

private:
    std::shared_ptr<void> alive_ = std::make_shared<char>(0);
};

}  // namespace Kelda
