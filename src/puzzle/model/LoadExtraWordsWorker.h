// LoadExtraWordsWorker.h: the background job that reads the extra-words dictionary into a set.
//
// The owner sets wordFileContents before starting the thread, and takes allWords only after it
// has read Stopped() as true; from then on the job no longer touches the set.
#pragma once

#include <string>

#include "puzzle/model/WordSet.h"
#include "puzzle/model/Worker.h"

namespace Tessary {

class LoadExtraWordsWorker : public Worker {
public:
    std::string wordFileContents;
    WordSet allWords;

protected:
    void Begin() override;
    // Reads the whole list, then stops: the work runs exactly once.
    void DoWork() override;
};

}  // namespace Tessary
