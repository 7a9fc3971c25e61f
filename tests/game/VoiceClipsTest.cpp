// VoiceClipsTest.cpp: the shipped voice lines (made by tools/voices/make_voices.sh): every offered
// language has its own rate-me line in its clip folder, a spoken sentence that decodes, and the
// rate-me text file has that language's line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/AudioClip.h"

namespace {

TEST(VoiceClipsTest, EveryOfferedLanguageHasItsRateMeLine) {
    const std::string content = std::string(WW_SOURCE_DIR) + "/content/";
    std::ifstream in(content + "RateMeModuleRes/RateMeText.txt", std::ios::binary);
    ASSERT_TRUE(in) << "RateMeText.txt is missing";
    std::stringstream text;
    text << in.rdbuf();
    for (const char* language : {"English", "Russian"}) {
        const auto clip = Platform::AudioClip::LoadWav(content + "sounds/MultiLanguage/" +
                                                       language + "/rateme.wav");
        ASSERT_NE(clip, nullptr) << language;
        EXPECT_GT(clip->length(), 1.0f) << language;  // a spoken sentence, not a click
        EXPECT_NE(text.str().find(std::string(language) + "|"), std::string::npos) << language;
    }
}

}  // namespace
