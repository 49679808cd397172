/*
 * Exercises the logger through its listeners: lines are written with the Debug calls, and the
 * tests compare what a LogCapture and added listeners received. AddListener and
 * AddThreadedListener return a token that RemoveListener takes back. Lines logged on another
 * thread reach the capture only after DispatchQueued.
 */
#include "engine/log/Debug.h"

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Debug, EachLevelReachesListenersWithItsKind) {
    LogCapture log;
    Debug::Log("a");
    Debug::LogWarning("b");
    Debug::LogError("c");
    Debug::LogAssertion("d");
    Debug::LogException(std::runtime_error("e"));
    ASSERT_EQ(log.Entries().size(), 5u);
    const LogType kinds[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Assert,
                             LogType::Exception};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log.Entries()[i].type, kinds[i]);
        EXPECT_EQ(log.Entries()[i].text, std::string(1, static_cast<char>('a' + i)));
    }
}

TEST(Debug, ALineWrittenByAListenerIsDeliveredAfterTheCurrentOne) {
    LogCapture log;
    int token = Debug::AddListener([](const LogEntry& entry) {
        // The listener's own "inner" line comes back to it, so without this check it would log
        // forever.
        if (entry.text == "outer") {
            Debug::Log("inner");
        }
    });
    Debug::Log("outer");
    Debug::RemoveListener(token);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"outer", "inner"}));
}

TEST(Debug, LinesFromAnotherThreadReachMainListenersOnlyWhenDispatched) {
    LogCapture log;
    std::vector<std::string> threaded;
    std::thread::id seenOn;
    int token = Debug::AddThreadedListener([&](const LogEntry& entry) {
        threaded.push_back(entry.text);
        seenOn = std::this_thread::get_id();
    });
    std::thread worker([] { Debug::Log("from worker"); });
    // The id must be read before join, because a joined std::thread reports the empty id.
    std::thread::id workerId = worker.get_id();
    worker.join();
    // The listener captures locals by reference, so it is removed before they go out of scope.
    Debug::RemoveListener(token);

    EXPECT_EQ(threaded, (std::vector<std::string>{"from worker"}));
    EXPECT_EQ(seenOn, workerId);
    EXPECT_TRUE(log.Entries().empty());
    Debug::DispatchQueued();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"from worker"}));
}

} // namespace
} // namespace Engine
