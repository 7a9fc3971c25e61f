// LoadExtraWordsWorker.cpp: building the dictionary set off the main thread.
#include "puzzle/model/LoadExtraWordsWorker.h"

namespace Tessary {

void LoadExtraWordsWorker::Begin() {
    allWords = WordSet();
}

void LoadExtraWordsWorker::DoWork() {
    allWords = WordSet::FromText(wordFileContents);
    Stop();
}

}  // namespace Tessary
