// PreferredLocalesTest.cpp: the device's preferred locales: the system's source first, then
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG, without "C", "POSIX" or repeats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/services/PreferredLocales.h"

using Platform::PreferredLocales;

namespace {

// Checks which locale list Get returns as the environment, the system source and the override
// change. An override wins over the source, and the source wins over the environment unless its
// list is empty. The fixture saves and clears the four variables, the source and the override
// beforehand, and restores the variables afterwards, so the machine's own locale cannot affect a
// result.
class PreferredLocalesTest : public ::testing::Test {
protected:
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    PreferredLocalesTest() {
        for (const char* v : kVars)
            if (const char* value = std::getenv(v)) saved_[v] = value;
        for (const char* v : kVars) unsetenv(v);
        PreferredLocales::SetOverride(std::nullopt);
        PreferredLocales::SetSource(nullptr);
    }
    ~PreferredLocalesTest() override {
        for (const char* v : kVars) unsetenv(v);
        for (const auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
        PreferredLocales::SetSource(nullptr);
        PreferredLocales::SetOverride(std::nullopt);
    }
    std::map<std::string, std::string> saved_;
};

TEST_F(PreferredLocalesTest, EnvironmentInOrderWithoutCOrRepeats) {
    // The colon list splits into uk, ru, an empty entry and C; the last two are dropped, and LANG
    // below only repeats ru.
    setenv("LANGUAGE", "uk:ru::C", 1);
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "POSIX", 1);
    setenv("LANG", "ru", 1);
    EXPECT_EQ(PreferredLocales::Get(), (std::vector<std::string>{"uk", "ru"}));
    unsetenv("LANGUAGE");
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_TRUE(PreferredLocales::Get().empty());
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(PreferredLocales::Get(), (std::vector<std::string>{"de_DE.UTF-8"}));
}

TEST_F(PreferredLocalesTest, SystemSourceWinsUnlessItKnowsNothing) {
    setenv("LANG", "en_US.UTF-8", 1);
    std::vector<std::string> system = {"ru-RU", "en-GB"};
    // Captured by reference, so clearing the list below changes what the source returns without
    // setting it again.
    PreferredLocales::SetSource([&] { return system; });
    EXPECT_EQ(PreferredLocales::Get(), system);
    system.clear();
    EXPECT_EQ(PreferredLocales::Get(), (std::vector<std::string>{"en_US.UTF-8"}));
    PreferredLocales::SetOverride(std::vector<std::string>{"kk"});
    EXPECT_EQ(PreferredLocales::Get(), (std::vector<std::string>{"kk"}));
}

}  // namespace
