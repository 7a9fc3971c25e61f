// VoiceClipsTest.cpp: the shipped voice lines (made by tools/voices/make_voices.sh): the rate-me
// clip of every offered language decodes, and the rate-me text file has that language's line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/AudioClip.h"

namespace {

TEST(VoiceClipsTest, EveryOfferedLanguageHasItsRateMeLine) {
    const std::string folder = std::string(WW_SOURCE_DIR) + "/content/RateMeModuleRes/";
    std::ifstream in(folder + "RateMeText.txt", std::ios::binary);
    ASSERT_TRUE(in) << "RateMeText.txt is missing";
    std::stringstream text;
    text << in.rdbuf();
    for (const char* language : {"English", "Russian"}) {
        const auto clip = Platform::AudioClip::LoadWav(folder + "rateme_" + language + ".wav");
        ASSERT_NE(clip, nullptr) << language;
        EXPECT_GT(clip->length(), 1.0f) << language;  // a spoken sentence, not a click
        EXPECT_NE(text.str().find(std::string(language) + "|"), std::string::npos) << language;
    }
}

}  // namespace
