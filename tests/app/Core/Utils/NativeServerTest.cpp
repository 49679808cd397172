/*
 * Checks two small static helpers: the mapping from language ids to server codes, and the package
 * query that goes through the native platform of the current engine context. Both depend on state
 * set up outside the call, a language source in one case and the platform's package list in the
 * other.
 */
#include "app/Core/Utils/Native.h"
#include "app/Core/Utils/Server.h"
#include "engine/log/Debug.h"
#include "engine/player/EngineContext.h"
#include "engine/services/NativePlatform.h"

#include <gtest/gtest.h>

namespace Quelmar::Utils {
namespace {

TEST(ServerTest, LanguageIdsMapToServerCodesWithEnglishForTheRest) {
    const std::pair<int, const char*> cases[] = {
        {1, "ru"}, {2, "sp"}, {3, "gr"}, {4, "it"}, {5, "fr"},  {6, "pt"},
        {7, "tr"}, {8, "ch"}, {9, "ar"}, {0, "en"}, {-1, "en"}, {10, "en"},
    };
    for (const auto& [id, code] : cases) {
        EXPECT_EQ(Server::ServerLanguageId(id), code) << id;
    }
    EXPECT_EQ(Server::GetServerLanguageId(), "en"); // no settings wired: not chosen yet
    Server::SetLanguageIdSource([] { return 5; });
    EXPECT_EQ(Server::GetServerLanguageId(), "fr");
    // The source outlives this test, so it is cleared to restore the unset state.
    Server::SetLanguageIdSource({});
}

TEST(NativeTest, PackageInstalledAsksThePackageManagerAndLogsAFailure) {
    Engine::LogCapture capture;
    Engine::EngineContext context;
    Engine::NativePlatform& platform = context.Native();
    platform.SetInstalledPackages({"com.maker.cars"});
    EXPECT_TRUE(Native::PackageInstalled("com.maker.cars"));
    EXPECT_FALSE(Native::PackageInstalled("com.maker.boats"));
    // The package found a moment ago now gives false: a failed query counts as not installed.
    platform.FailPackageQueries("no current activity");
    EXPECT_FALSE(Native::PackageInstalled("com.maker.cars"));
    // Exactly one line is expected, so the two queries that succeeded must log nothing.
    EXPECT_EQ(capture.Texts(Engine::LogType::Log),
              (std::vector<std::string>{
                  "<Native>: PackageInstalled request failed [no current activity]"}));
}

} // namespace
} // namespace Quelmar::Utils
