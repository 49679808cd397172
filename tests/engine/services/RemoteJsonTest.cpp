/*
 * Feeds malformed JSON documents to two services that read their files from a temporary folder,
 * and checks that a refusal is logged once for each bad file and that good values already loaded
 * survive it. Each test first lets the service load a valid document, so that there is something
 * to keep, then overwrites the file and asks again. Results are collected by callbacks, and the
 * tests pump the context's dispatcher before looking at them.
 */
#include "engine/async/MainThreadDispatcher.h"
#include "engine/log/Debug.h"
#include "engine/services/BackendServices.h"
#include "engine/services/RemoteSettingsService.h"
#include "tests/support/EngineContextTest.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Documents from outside that are not of the shape a reader expects.
const std::string TOO_DEEP = std::string(300, '[') + std::string(300, ']');

class RemoteJsonTest : public TestSupport::EngineContextTest {
protected:
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before the service is asked to read it.
    void Write(const char* file, const std::string& text) {
        std::ofstream(temp.Path() / file, std::ios::binary | std::ios::trunc) << text;
    }

    TestSupport::TempFolder temp;
};

TEST_F(RemoteJsonTest, RemoteSettingsOfTheWrongShapeFailWithOneErrorLineAndKeepTheValues) {
    RemoteSettingsService service(temp.Path());
    std::vector<int> codes;
    service.Completed.Add(
        Delegate<void(bool, bool, int)>([&codes](bool, bool, int code) { codes.push_back(code); }));
    Write(RemoteSettingsService::SETTINGS_FILE, R"({"Speed": 2.5, "Laps": 3})");
    service.ForceUpdate();
    context.Dispatcher().Pump();
    // Stops the test if the good load fails, since the checks below rely on the values it leaves
    // behind.
    ASSERT_EQ(codes, std::vector<int>{200});

    // `problem` is the start of the message after the file name. Where it is just "(root): ", the
    // wording that follows is left open.
    struct Case {
        const char* name;
        std::string document;
        const char* problem;
    } cases[] = {
        {"a list", "[1, 2]", "(root): expected an object, not a list"},
        {"too deep", TOO_DEEP, "(root): "},
        {"cut short", R"({"Speed": )", "(root): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(RemoteSettingsService::SETTINGS_FILE, c.document);
        // A new capture for each case, so that the count below covers this update alone.
        LogCapture log;
        codes.clear();
        service.ForceUpdate();
        context.Dispatcher().Pump();
        EXPECT_EQ(codes, std::vector<int>{500});
        std::vector<std::string> errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        // `rfind` from position 0 can match only at the very start, so a result of 0 means that
        // the line begins with this prefix.
        EXPECT_EQ(
            errors[0].rfind(std::string("[RemoteSettings]: remote-settings.json: ") + c.problem, 0),
            0u)
            << errors[0];
        EXPECT_EQ(service.GetFloat("Speed", 0.0f), 2.5f);
    }
    // Values of another type than asked give the default.
    EXPECT_EQ(service.GetInt("Speed", -1), -1);
    // No conversion is made: the number 3 is not turned into the text "3".
    EXPECT_EQ(service.GetString("Laps", "none"), "none");
    EXPECT_EQ(service.GetInt("Laps", -1), 3);
}

TEST_F(RemoteJsonTest, ConfigOfTheWrongShapeFailsWithOneErrorLineAndFallsBackToTheCache) {
    BackendServices services(temp.Path());
    // Selects the section of the document to read, here `environments.release`.
    services.SetEnvironmentId("release");
    std::vector<RemoteConfigFetchResult> results;
    services.FetchCompleted.Add(Delegate<void(const RemoteConfigFetchResult&)>(
        [&results](const RemoteConfigFetchResult& result) { results.push_back(result); }));
    // Runs one fetch to its end. One pump may come too early for the answer, so it pumps about
    // every millisecond until a result arrives or 10 seconds have passed. An old result left in
    // the list would end the wait at once, hence the `clear`.
    auto fetch = [&] {
        results.clear();
        services.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (results.empty() && std::chrono::steady_clock::now() < end) {
            context.Dispatcher().Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(results.size(), 1u);
    };
    // This good fetch also fills the cache that the refused documents fall back to, which is why
    // `Speed` is 4 again after each of them.
    Write(BackendServices::CONFIG_FILE, R"({"environments": {"release": {"Speed": 4}}})");
    fetch();
    ASSERT_EQ(results[0].Status, RemoteConfigRequestStatus::Success);

    struct Case {
        const char* name;
        std::string document;
        const char* problem;
    } cases[] = {
        {"a list", "[]", "(root): expected an object, not a list"},
        {"environments a text", R"({"environments": "release"})",
         "environments: expected an object, not a text"},
        {"environment a list", R"({"environments": {"release": [1]}})",
         "environments.release: expected an object, not a list"},
        {"too deep", "{\"environments\": " + TOO_DEEP + "}", "(root): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(BackendServices::CONFIG_FILE, c.document);
        LogCapture log;
        fetch();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].Status, RemoteConfigRequestStatus::Failed);
        EXPECT_EQ(results[0].Origin, RemoteConfigOrigin::Cached);
        std::vector<std::string> errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(
            errors[0].rfind(std::string("[RemoteConfig]: remote-config.json: ") + c.problem, 0), 0u)
            << errors[0];
        ASSERT_NE(services.AppConfig(), nullptr);
        EXPECT_EQ(services.AppConfig()->GetFloat("Speed", 0.0f), 4.0f);
    }

    // A damaged cache is refused the same way: no configuration, one line naming it.
    Write(BackendServices::CACHE_FILE, R"({"Speed": )");
    LogCapture log;
    fetch();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Origin, RemoteConfigOrigin::Default);
    std::vector<std::string> errors = log.Texts(LogType::Error);
    // The config file still holds the too deep document of the last case, so its refusal comes
    // first and that of the cache second.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].rfind("[RemoteConfig]: remote-config.cache.json: (root): ", 0), 0u)
        << errors[1];
}

} // namespace
} // namespace Engine
