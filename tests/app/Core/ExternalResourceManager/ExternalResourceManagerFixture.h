/*
 * Gives the resource manager tests a complete small world: a player, a message bus, a temporary
 * data folder, a bundle cache and a loopback HTTP server whose files the test can swap at any
 * time. Requests travel from the manager through the player's HTTP client to the server, whose
 * handlers read ServedFiles and count each hit. Nothing moves on by itself, so a test starts a
 * task and then calls Run or StepUntil to step frames until it is done. Much of the state is
 * process-wide, so the constructor resets it and the destructor puts it back; Initialize is left
 * to each test.
 */
#pragma once

#include "app/AppTypes.h"
#include "app/Core/ExternalResourceManager/ExternalResourceManager.h"
#include "app/Core/GameApp.h"
#include "app/Core/Messages/ExternalResourcesMessages.h"
#include "app/Core/Messages/MessagesTypes.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/RuntimeTypes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

namespace ExternalResourcesTests {

// Binary mode keeps the bytes as they are, which packed bundles need. A file that cannot be opened
// reads as an empty string, so a missing file and an empty one look alike here.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Missing parent folders are created and an existing file is overwritten. The stream is a
// temporary, so the file is flushed and closed before the function returns.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// What the loopback server hands out under "/files/<path>", changed by the test while it runs,
/// and how often each (method, path) was asked for.
class ServedFiles {
public:
    void Set(const std::string& path, std::string content) {
        std::lock_guard lock(_mutex);
        _files[path] = std::move(content);
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(_mutex);
        _files.erase(path);
    }
    // Hands out a copy, so the handler can go on using the content after the lock is released,
    // even if the test replaces or removes the file meanwhile.
    std::optional<std::string> Get(const std::string& path) {
        std::lock_guard lock(_mutex);
        auto found = _files.find(path);
        return found == _files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Hit(const std::string& method, const std::string& path) {
        std::lock_guard lock(_mutex);
        ++_hits[method + " " + path];
    }
    int Hits(const std::string& method, const std::string& path) {
        std::lock_guard lock(_mutex);
        // Indexing adds a zero entry for a request never seen, so asking about an untouched path
        // gives 0. The key joins both parts, as in "GET b/trucks.bundle".
        return _hits[method + " " + path];
    }

private:
    // Guards both maps: the server's handlers read and count on its own threads while the test
    // thread sets, removes and asks.
    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    std::map<std::string, int> _hits;
};

/// A player with a bus, the application's types, a data folder and a bundle cache of their own,
/// a fresh manager over them with a measured free space the test sets, and a loopback server.
class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() {
        // These are process-wide and may still hold what an earlier test left. The data path comes
        // first and the old instances are dropped before Manager() is first called below, so the
        // new manager starts on this test's folder and types.
        Engine::PersistentData::SetPath(temp.Path() / "data");
        Engine::Preferences::ResetShared();
        Engine::DeviceId::SetForTests("test-device-0001");
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        registry.Clear();
        Quelmar::RegisterRuntimeTypes(registry);
        Game::RegisterAppTypes(registry);
        GameApp::GameApp::ResetInstance();
        GameApp::GameDataStorage::ResetInstance();
        ExternalResourceManager::ResetInstance();
        Engine::BundleCache::SetCurrent(&defaultCache);
        bus.Subscribe<NoRoom>(Engine::Delegate<void(const NoRoom&)>([this](const NoRoom&) {
            // Counted before the hook runs, so a hook that looks at the counter already sees the
            // current message.
            ++noRoomMessages;
            if (onNoRoom) {
                onNoRoom();
            }
        }));
        Routes(server.Http());
        server.Start();
        // The lambda reads freeMegabytes when it is called, so changing the field alone does
        // nothing until UpdateFreeSpaceInfo measures again.
        Manager().SetFreeSpaceMeasure([this] { return freeMegabytes; });
        Manager().UpdateFreeSpaceInfo();
    }
    ~ManagerTest() override {
        // The server stops first, so no handler can touch `served` or `blockedHead` while the
        // fixture is taken apart. The current cache is cleared here because it may point at
        // defaultCache, which dies with the fixture.
        server.Stop();
        ExternalResourceManager::ResetInstance();
        GameApp::GameApp::ResetInstance();
        GameApp::GameDataStorage::ResetInstance();
        Engine::BundleCache::SetCurrent(nullptr);
        Engine::TypeRegistry::Global().Clear();
        Engine::DeviceId::ResetForTests();
        Engine::Preferences::ResetShared();
        Engine::PersistentData::SetPath({});
    }

    using NoRoom = GameApp::Messages::ExternalResources::NotEnoughDiskSpace;

    static ExternalResourceManager& Manager() { return ExternalResourceManager::Instance(); }

    void Routes(httplib::Server& http) {
        // The library sends HEAD requests through the Get handlers too, so this one route answers
        // size requests and downloads, and req.method tells them apart. The pattern takes in
        // slashes: "/files/b/trucks.bundle" gives "b/trucks.bundle".
        http.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.matches[1].str();
            // Counted before any waiting or lookup, so a test can see that a held request has
            // arrived, and a request answered with 404 still counts.
            served.Hit(req.method, path);
            if (req.method == "HEAD" && path == blockedHead) {
                // The wait ends after ten seconds at the latest, well inside the twenty that Run
                // and StepUntil allow.
                server.WaitForRelease(std::chrono::seconds(10));
            }
            std::optional<std::string> content = served.Get(path);
            if (!content.has_value()) {
                res.status = 404;
                return;
            }
            res.set_content(*content, "application/octet-stream");
        });
        http.Post(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            served.Hit(req.method, req.matches[1].str());
            // Echoes the form fields instead of looking a file up, so the path need not be served:
            // id=7 and lang=en give "posted id=7 lang=en".
            std::string seen = "posted";
            for (const auto& [name, value] : req.params) {
                seen += " " + name + "=" + value;
            }
            res.set_content(seen, "text/plain");
        });
        http.Get(R"(/chunked/(.+))", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer carries no Content-Length, which gives the size tests an address
            // whose size is unknown. The first call writes three bytes at offset 0, the next one
            // ends the body.
            res.set_chunked_content_provider("text/plain",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset == 0) {
                                                     sink.write("abc", 3);
                                                 } else {
                                                     sink.done();
                                                 }
                                                 return true;
                                             });
        });
    }

    std::string Url(const std::string& path) const { return server.Url("/files/" + path); }

    /// Runs frames until `task` completes (at most 20 s of real time).
    template <class T>
    const T& Run(const Engine::Task<T>& task) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            player.Step();
            player.Http().WaitForActivity(5);
        }
        // An ASSERT cannot be used in a function that returns a value. The result comes back by
        // reference, so callers passing a temporary task copy it or finish with it in the same
        // expression.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    void Run(const Engine::Task<>& task) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            player.Step();
            player.Http().WaitForActivity(5);
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run.
        ASSERT_TRUE(task.IsCompleted());
    }
    /// Steps frames until `done` holds (at most 20 s).
    template <class Predicate>
    void StepUntil(Predicate done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            player.Step();
            player.Http().WaitForActivity(5);
        }
        ASSERT_TRUE(done());
    }

    void Initialize() { Run(Manager().Initialization()); }

    /// Sets the free space the next `UpdateFreeSpaceInfo` measures, and measures it.
    void SetFreeSpace(std::int64_t megabytes) {
        freeMegabytes = megabytes;
        Manager().UpdateFreeSpaceInfo();
    }

    /// A bundle holding the text asset "Hello" with `text`, packed under `name`: its bytes and
    /// manifest text.
    struct Packed {
        std::string bytes;
        std::string manifest;
        Engine::Hash128 hash;
    };
    Packed Pack(const std::string& name, const std::string& text) {
        // The text is part of both folder names, so two versions of one bundle do not overwrite
        // each other: "one" and "two" for "trucks" give out-one/trucks.bundle and
        // out-two/trucks.bundle. It must therefore be usable in a file name.
        const std::filesystem::path source = temp.Path() / ("src-" + name + "-" + text);
        WriteFile(source / "assets.json",
                  R"({"assets": [{"name": "Hello", "type": "Text", "file": "hello.txt"}]})");
        WriteFile(source / "hello.txt", text);
        const std::filesystem::path out = temp.Path() / ("out-" + text) / (name + ".bundle");
        Engine::PackedBundle packed = Engine::PackBundle(source, out);
        return Packed{ReadFile(packed.bundleFile), ReadFile(packed.manifestFile),
                      packed.manifest.hash};
    }
    /// Serves `packed` at "b/<name>.bundle" with its manifest beside it.
    void Serve(const std::string& name, const Packed& packed) {
        served.Set("b/" + name + ".bundle", packed.bytes);
        served.Set("b/" + name + ".bundle.manifest", packed.manifest);
    }

    std::filesystem::path CacheFile(const std::string& name) const {
        return temp.Path() / "data" / "Cache" / name;
    }

    // Declaration order matters: `temp` must exist before `defaultCache` takes its path, and
    // `host` before `bus` is added to it. Both of those are references, so the fixture does not
    // delete the objects behind them.
    TestSupport::TempFolder temp;
    Engine::LogCapture log;
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    Quelmar::GlobalEvent& bus = host.AddComponent<Quelmar::GlobalEvent>();
    Engine::BundleCache defaultCache{temp.Path() / "default-bundles"};
    TestSupport::LoopbackServer server;
    ServedFiles served;
    std::string blockedHead; // a path whose HEAD waits for `server.Release()`
    std::int64_t freeMegabytes = 1000;
    int noRoomMessages = 0;
    std::function<void()> onNoRoom;
};

} // namespace ExternalResourcesTests
