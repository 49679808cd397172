/*
 * Checks which addresses the platform agrees to open, how its package queries follow a scripted
 * list or failure, and that it describes the machine without any setup.
 */
#include "engine/services/NativePlatform.h"

#include "engine/log/Debug.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The scheme may be in capitals. Web addresses need the two slashes, so "http:example.com" is
// refused; a mail address needs none, but must have something after the colon. A line break or any
// text before the scheme also refuses the address.
TEST(NativePlatformTest, OpensOnlyWebMailAndStoreAddresses) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.com/page?q=1", true},
        {"HTTP://example.com", true},
        {"mailto:a+b@example.com?subject=x", true},
        {"market://details?id=com.maker.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"https:", false},
        {"http:example.com", false},
        {"mailto:", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/\n--help", false},
        {"-x https://example.com", false},
    };
    LogCapture capture;
    for (const Case& c : cases) {
        // A new platform for each address, so the request count is 1 or 0 for that address alone:
        // a refusal leaves no request.
        NativePlatform platform;
        EXPECT_EQ(NativePlatform::IsOpenableUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(platform.OpenUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(platform.Requests().size(), c.openable ? 1u : 0u) << c.url;
    }
    EXPECT_TRUE(capture.Contains("[Native]: refused to open url [file:///etc/passwd]"));
    EXPECT_TRUE(capture.Contains("[Native]: open url [HTTP://example.com]"));
}

TEST(NativePlatformTest, PackageQueriesAnswerFromTheScriptOrFail) {
    NativePlatform platform;
    platform.SetInstalledPackages({"com.maker.other"});
    EXPECT_TRUE(platform.HasLaunchIntent("com.maker.other"));
    EXPECT_FALSE(platform.HasLaunchIntent("com.maker.missing"));
    // A scripted failure goes before the package list, and passing nullopt lifts it with the list
    // still in place.
    platform.FailPackageQueries("no activity");
    EXPECT_THROW(platform.HasLaunchIntent("com.maker.other"), NativeError);
    platform.FailPackageQueries(std::nullopt);
    EXPECT_TRUE(platform.HasLaunchIntent("com.maker.other"));
    // Two queries before the failure, one that threw and one after it: failed queries are recorded
    // too.
    EXPECT_EQ(platform.Requests().size(), 4u);
}

// The values depend on the machine that runs the test, so they are only checked for not being
// empty.
TEST(NativePlatformTest, DescribesTheMachineByDefault) {
    NativePlatform platform;
    EXPECT_FALSE(platform.DeviceModel().empty());
    EXPECT_FALSE(platform.OperatingSystem().empty());
    EXPECT_FALSE(platform.AppVersion().empty());
}

} // namespace
} // namespace Engine
