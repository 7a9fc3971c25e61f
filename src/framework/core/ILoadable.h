// ILoadable.h: a piece of work the scene loader runs while the screen is dark between two scenes
// (a download, a text table, a remote refresh, an engine operation), and the two loadable kinds
// of the core: a wrapped asynchronous engine operation and the abstract loadable object.
//
// The loader relies on: isDone() turning true when the work is finished (a done loadable is never
// added and is skipped), progress() in 0..1, GetProgressBytesString() ("" when there is nothing to
// tell, else a text such as "1.5/3 Mb"), and GetEnumerator(), the steps that load it (plain waits
// or nested routines; null for nothing to step). Dispose() marks it done.
//
// The interface lives in the core so that services below the scene loader (localization, remote
// settings) can hand their work to it without depending on it; the loader registers itself as the
// sink through SetLoadableSink at start-up. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Delegate.h"
#include "platform/core/Routine.h"

namespace Kelda {

class ILoadable {
public:
    virtual ~ILoadable() = default;
    virtual std::string identifier() const = 0;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0;
    virtual std::string GetProgressBytesString() const { return ""; }
    // The loading steps; null when there is nothing to step through.
    virtual std::unique_ptr<Platform::IEnumerator> GetEnumerator() = 0;
    virtual void Dispose() = 0;
};

// Where loadables go for the next transition: the scene loader sets this at its start-up, so the
// core and the services beside it can register work without knowing the loader.
class LoadableRegistry {
public:
    using Sink = std::function<void(std::shared_ptr<ILoadable>)>;
    static void SetSink(Sink sink);
    // Hands the loadable to the loader: true at once, or false when the loader has not started
    // yet, which keeps it and takes it when it starts.
    static bool Add(std::shared_ptr<ILoadable> loadable);
    static bool HasSink();
    static void ResetForTests();
};

// One asynchronous engine operation (a scene load, an unload) as a loadable. Its identifier is
// the operation's address as a decimal string ("" and already done without an operation).
class LoadableAsyncOperation : public ILoadable,
                               public std::enable_shared_from_this<LoadableAsyncOperation> {
public:
    explicit LoadableAsyncOperation(std::shared_ptr<Platform::AsyncOperation> operation);
    std::string identifier() const override { return identifier_; }
    bool isDone() const override;
    float progress() const override;
    // Null for an operation: it has no byte count.
    std::string GetProgressBytesString() const override { return {}; }
    std::unique_ptr<Platform::IEnumerator> GetEnumerator() override;
    void Dispose() override { disposed_ = true; }
    // Registers it with the loader for the next transition.
    void LoadForNextScene();
    // Calls the callback once the operation is done (at once when it is); an empty callback is
    // an argument error naming "onComplete".
    void OnComplete(Action callback);
    const std::shared_ptr<Platform::AsyncOperation>& operation() const { return operation_; }

private:
    std::shared_ptr<Platform::AsyncOperation> operation_;
    std::string identifier_;
    bool disposed_ = false;
};

// The callback runs at once (and a done wrapper is returned) when the operation has finished,
// else when it finishes. An empty callback is an argument error naming "callback".
std::shared_ptr<LoadableAsyncOperation> OnComplete(
    const std::shared_ptr<Platform::AsyncOperation>& operation, Action callback);

}  // namespace Kelda
