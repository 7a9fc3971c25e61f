// WorkerTest.cpp: the background job loop and the dictionary worker on a real thread.
#include "puzzle/model/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "puzzle/model/LoadExtraWordsWorker.h"
#include "support/LogCapture.h"

using namespace Tessary;

namespace {

// Runs the job loop on the calling thread with a counting subclass, then a real dictionary job on
// a thread of its own. Run calls Begin once and repeats DoWork until Stop is called;
// CountingWorker calls it from its own third unit by default, so Run returns by itself. The
// threaded tests share the job through a shared_ptr and join before they read results.
class CountingWorker : public Worker {
public:
    int begins = 0, units = 0, stopAfter = 3;
    bool throwInBegin = false;

protected:
    void Begin() override {
        ++begins;
        if (throwInBegin) throw std::runtime_error("no file");
    }
    void DoWork() override {
        // Tested for equality after counting, so stopAfter must be at least 1: the count is
        // already 1 at the first test and would pass 0 by.
        if (++units == stopAfter) Stop();
    }
};

}  // namespace

TEST(Worker, RunsUnitsUntilStoppedThenReportsStopped) {
    CountingWorker worker;
    bool stoppedWhenRaised = false;
    // The flag is read inside the hook, because a check after Run could not tell whether it was
    // set before or after the hook was raised.
    worker.OnStopped = [&] { stoppedWhenRaised = worker.Stopped(); };
    EXPECT_FALSE(worker.Stopped());
    worker.Run();
    EXPECT_EQ(worker.begins, 1);
    EXPECT_EQ(worker.units, 3);
    EXPECT_TRUE(worker.Stopping());
    EXPECT_TRUE(worker.Stopped());
    EXPECT_TRUE(stoppedWhenRaised);
}

TEST(Worker, AFailingStepStillReportsStopped) {
    TestSupport::LogCapture log;
    CountingWorker worker;
    worker.throwInBegin = true;
    // The exception from Begin must end inside Run as a log line; if it left Run, the test would
    // fail here. No unit is run after it.
    worker.Run();
    EXPECT_TRUE(worker.Stopped());
    EXPECT_EQ(worker.units, 0);
    EXPECT_TRUE(
        log.Contains(Platform::LogType::Exception, "[Worker] Background work failed: no file"));
}

TEST(Worker, ProgressIsKept) {
    CountingWorker worker;
    EXPECT_FLOAT_EQ(worker.Progress(), 0.0f);
    worker.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(worker.Progress(), 0.25f);
}

TEST(LoadExtraWordsWorker, BuildsTheSetOnItsOwnThread) {
    auto worker = std::make_shared<LoadExtraWordsWorker>();
    worker->wordFileContents = "Ten\nnet\r\n";
    // Atomic because the hook is raised from the job's thread while the variable belongs to the
    // test.
    std::atomic<bool> raised{false};
    worker->OnStopped = [&] { raised = true; };
    std::thread thread = Worker::StartThread(worker);
    thread.join();
    ASSERT_TRUE(worker->Stopped());
    EXPECT_TRUE(raised);
    EXPECT_TRUE(worker->allWords.Contains("ten"));
    EXPECT_TRUE(worker->allWords.Contains("net"));
    // "ten", "net" and the empty text after the last line feed make three.
    EXPECT_EQ(worker->allWords.size(), 3u);
}

TEST(LoadExtraWordsWorker, TheThreadKeepsTheJobAliveWhenTheOwnerLetsGo) {
    // Declared outside the block so it can be joined after the test's own pointer is gone. The
    // long text makes it likely that the job is still running at that moment.
    std::thread thread;
    {
        auto worker = std::make_shared<LoadExtraWordsWorker>();
        worker->wordFileContents = std::string(200000, 'a');
        thread = Worker::StartThread(worker);
    }
    thread.join();
}
