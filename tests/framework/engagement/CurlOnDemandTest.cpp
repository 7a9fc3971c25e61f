// CurlOnDemandTest.cpp: libcurl stays out of the process until the first HTTPS call, which then
// works through it (a refused connection is answered with libcurl's own reason).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/engagement/HttpsRequest.h"

namespace {

bool CurlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

TEST(CurlOnDemandTest, LibcurlIsOpenedAtTheFirstHttpsCallOnly) {
    // A fresh process of its own: this program's other tests may have opened libcurl already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (CurlMapped()) std::_Exit(1);
            Kelda::HttpsOptions options;
            options.timeoutMs = 2000;
            // Port 9 on the loopback: nothing listens, so the connection is refused at once.
            const Kelda::HttpsResult r = Kelda::HttpsRequest::Get("https://127.0.0.1:9/", options);
            if (!CurlMapped()) std::_Exit(2);
            if (r.ok || r.status != 0 || r.error.empty()) std::_Exit(3);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
