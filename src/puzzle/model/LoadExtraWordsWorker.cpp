// LoadExtraWordsWorker.cpp: building the dictionary set off the main thread.
#include "puzzle/model/LoadExtraWordsWorker.h"

#include <string>

namespace Tessary {

void LoadExtraWordsWorker::Begin() {
    allWords = WordSet();
}

void LoadExtraWordsWorker::DoWork() {
    allWords = WordSet::FromText(wordFileContents);
    std::string().swap(wordFileContents);  // the set is all that is needed from here on
    Stop();
}

}  // namespace Tessary
