/*
 * Saves records through the storage layer, looks at the text left in the preferences, and loads it
 * again or loads a text planted there by hand. The cipher switch and the device id together decide
 * the form of that text, so both are set before the save they should affect. Loads that fail come
 * back as null plus a log line, so the tests compare the captured log as well as the result.
 * Records marked as runtime-only skip the preferences, and the last test swaps in a provider that
 * throws on request.
 */
#include "app/Core/InterfaceImplementationContainer.h"
#include "app/Core/Interfaces/IStorageProvider.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Utils/Security.h"
#include "engine/crypto/Base64.h"
#include "engine/describe/TypeBuilder.h"
#include "tests/app/Core/HubFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace GameApp;
using HubTests::HubTest;

// Compared character by character with the stored text, so the order of the fields and the lack of
// spaces are part of the expectation.
constexpr const char* AUDIO_JSON = R"({"Music":true,"Sound":false})";
// The same JSON enciphered under the test device id (worked out with the openssl command line:
// des-ede, key = MD5 of the id).
constexpr const char* AUDIO_ENCIPHERED = "bcsG5lccrjvEkSRQWND/5BNUqMGZ9L0gJacIHrHgdmQ=";

// Music keeps its default and Sound is turned off, so the two fields differ and a mix-up between
// them would show.
GameAudioSettingStorage AudioRecord() {
    GameAudioSettingStorage audio;
    audio.Sound = false;
    return audio;
}

class GameDataStorageTest : public HubTest {};

TEST_F(GameDataStorageTest, WithTheCipherOffTheStoredTextIsTheCompactJson) {
    SetEncryption(false);
    AudioRecord().Save();
    EXPECT_EQ(Stored("GameAudioSetting"), AUDIO_JSON);
}

TEST_F(GameDataStorageTest, WithTheCipherOnTheStoredTextIsTheKnownBase64OfTheEncipheredJson) {
    SetEncryption(true);
    AudioRecord().Save();
    const std::string stored = Stored("GameAudioSetting");
    EXPECT_EQ(stored, AUDIO_ENCIPHERED);
    // Padded Base64 comes in groups of four characters. The 28 bytes of JSON fill up to 32, a
    // multiple of the 8-byte DES block, and 32 bytes give 44 characters.
    EXPECT_EQ(stored.size() % 4, 0u);
    EXPECT_EQ(Quelmar::Utils::Security::DecryptString(stored), AUDIO_JSON);

    // Loading takes the whole way back, through the deciphering and the JSON reader into a typed
    // record.
    const std::shared_ptr<GameAudioSettingStorage> loaded = Load<GameAudioSettingStorage>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Music);
    EXPECT_FALSE(loaded->Sound);
}

TEST_F(GameDataStorageTest, ADeviceWithoutAnIdentifierStoresPlainTextEvenWithTheCipherOn) {
    // The id has to change before the save, because the save is what picks the form of the text.
    Engine::DeviceId::SetForTests("");
    SetEncryption(true);
    AudioRecord().Save();
    EXPECT_EQ(Stored("GameAudioSetting"), AUDIO_JSON);
    // The switch is still on here, so the load has to accept plain text in spite of it.
    ASSERT_NE(Load<GameAudioSettingStorage>(), nullptr);
}

// Turning the switch either way between runs keeps what was saved before.
TEST_F(GameDataStorageTest, TurningTheCipherSwitchEitherWayLosesNoRecord) {
    // The first pass writes enciphered and reads with the switch off, the second the other way
    // round.
    for (const bool writtenEnciphered : {true, false}) {
        SCOPED_TRACE(writtenEnciphered ? "written enciphered, read plain"
                                       : "written plain, read enciphered");
        Restart();
        SetEncryption(writtenEnciphered);
        AudioRecord().Save();

        Restart();
        // The switch flips after the restart and before the load, so the stored text is in the
        // form the switch does not ask for.
        SetEncryption(!writtenEnciphered);
        const std::shared_ptr<GameAudioSettingStorage> loaded = Load<GameAudioSettingStorage>();
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(loaded->Sound);
        // Saved again, the record takes the form the switch now asks for, and still loads.
        loaded->Save();
        // When the first save was enciphered the switch is now off, so the second save leaves
        // plain JSON; in the other pass it leaves the enciphered text.
        EXPECT_EQ(Stored("GameAudioSetting"), writtenEnciphered ? AUDIO_JSON : AUDIO_ENCIPHERED);
        ASSERT_NE(Load<GameAudioSettingStorage>(), nullptr);
    }
    EXPECT_TRUE(_log.Texts(Engine::LogType::Error).empty());
}

TEST_F(GameDataStorageTest, AnUnreadableTextLoadsAsNullWithAnErrorLine) {
    // The third text is valid Base64 of 16 bytes, which is two whole cipher blocks, so its content
    // and not its length makes it unreadable.
    const struct {
        const char* Name;
        bool Encryption;
        std::string Text;
    } cases[] = {
        {"not JSON, cipher off", false, "{\"Music\":tru"},
        {"not JSON, cipher on", true, "{\"Music\":tru"},
        {"Base64 of another device", true,
         Engine::Base64Encode(std::vector<std::uint8_t>(16, 0x41))},
        {"not an object", false, "[1,2]"},
        {"a field of the wrong kind", false, R"({"Music":"yes"})"},
        // Deep enough to exhaust the stack of anything that walks it recursively.
        {"nested too deep", false,
         R"({"Music":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the errors of earlier cases would be counted too, and the check for exactly
        // one would fail from the second case on.
        _log.Clear();
        SetEncryption(c.Encryption);
        // Planted directly in the preferences, because saving a record could not produce these
        // texts.
        Engine::Preferences::Shared().SetString("GameAudioSetting", c.Text);
        EXPECT_EQ(Load<GameAudioSettingStorage>(), nullptr);
        const std::vector<std::string> errors = _log.Texts(Engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The line quotes the raw stored text, even the very long one. The reason that follows it
        // is left out of the comparison.
        EXPECT_TRUE(errors[0].starts_with("[GameDataStorage.Load]: error from json "
                                          "[GameApp.GameAudioSettingStorage, " +
                                          c.Text + ", "))
            << errors[0];
    }
}

TEST_F(GameDataStorageTest, ANeverWrittenOrEmptyRecordLoadsAsNullWithoutALog) {
    // A record that was never saved is a normal state, as on a first run, so null comes back
    // without a log line.
    EXPECT_EQ(Load<GameStatisticStorage>(), nullptr);
    Engine::Preferences::Shared().SetString("GameStatistic", "");
    EXPECT_EQ(Load<GameStatisticStorage>(), nullptr);
    EXPECT_TRUE(_log.Texts().empty());
}

TEST_F(GameDataStorageTest, RecordsAreNeverSavedOverAPreferencesFileThatCannotBeRead) {
    // A folder in place of the file: a read error for every user, root included.
    const std::filesystem::path file = _folder.Path() / Engine::Preferences::FILE_NAME;
    std::filesystem::create_directory(file);
    // A marker that shows at the end whether the folder was replaced or emptied.
    std::ofstream(file / "inside") << "kept";

    EXPECT_EQ(Load<GameAudioSettingStorage>(), nullptr);
    ASSERT_EQ(_log.Texts(Engine::LogType::Error).size(), 1u);
    // The load has logged its own error, so the log is cleared to count the one from the save
    // alone.
    _log.Clear();
    // The save must give up here. Starting from an empty set of preferences would drop whatever
    // the unreadable file holds.
    AudioRecord().Save();
    const std::vector<std::string> errors = _log.Texts(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[GameDataStorage.Save]: error open data base "
                                      "[GameAudioSetting, "))
        << errors[0];
    EXPECT_TRUE(std::filesystem::is_directory(file));
    std::ifstream inside(file / "inside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "kept");
}

// Described like a record but without a STORAGE_IDENTIFIER, so the storage has no key to save it
// under.
struct NoIdentifier {
    bool Flag = true;
    static void Describe(Engine::TypeBuilder<NoIdentifier>& t) {
        t.Field("Flag", &NoIdentifier::Flag);
    }
};

TEST_F(GameDataStorageTest, AClassWithoutAnIdentifierIsLoggedAndNothingIsStored) {
    // The registered name is what the two log lines below print for the class.
    Engine::TypeRegistry::Global().Register<NoIdentifier>("Game", "Tests.NoIdentifier");
    Storage().Save(NoIdentifier{});
    Engine::Task<std::shared_ptr<NoIdentifier>> load = Storage().Load<NoIdentifier>();
    EXPECT_EQ(load.Result(), nullptr);
    EXPECT_EQ(_log.Texts(Engine::LogType::Log),
              (std::vector<std::string>{
                  "[GameDataStorage.Save]: StorageIdentifier not finded [Tests.NoIdentifier]",
                  "[GameDataStorage.Load]: StorageIdentifier not finded [Tests.NoIdentifier]"}));
    // Not even an empty preferences file may appear.
    EXPECT_FALSE(Engine::PersistentData::Exists(Engine::Preferences::FILE_NAME));
}

// The true in the identifier keeps the record in memory, out of the preferences.
struct RuntimeOnly : GameDataStorage::Storage<RuntimeOnly> {
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"RuntimeOnly", true};
    int Count = 0;
};
// Shares its identifier with RuntimeOnly on purpose, so that only the type can tell the two apart.
struct OtherRuntimeOnly : GameDataStorage::Storage<OtherRuntimeOnly> {
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"RuntimeOnly", true};
};

TEST_F(GameDataStorageTest, ARuntimeOnlyRecordLoadsAsTheVerySameObjectAndIsNeverWritten) {
    EXPECT_EQ(Storage().Load<RuntimeOnly>().Result(), nullptr);
    const auto record = std::make_shared<RuntimeOnly>();
    record->Count = 3;
    record->Save();
    // Compares pointers, so a copy with the same Count would fail.
    EXPECT_EQ(Storage().Load<RuntimeOnly>().Result(), record);
    EXPECT_EQ(Storage().Load<OtherRuntimeOnly>().Result(), nullptr); // saved as another type
    EXPECT_FALSE(Engine::Preferences::Shared().HasKey("RuntimeOnly"));
}

// A provider that fails where the test says.
class FailingProvider : public IStorageProvider {
public:
    // The flags are read at call time, so a test can change them on a provider already in use.
    bool FailOpen = false;
    bool FailWrite = false;
    bool FailRead = false;

    void OpenConnection() override {
        if (FailOpen) {
            throw std::runtime_error("disk gone");
        }
    }
    void WriteData(const std::string&, const std::string&) override {
        if (FailWrite) {
            throw std::runtime_error("disk full");
        }
    }
    // As this is a coroutine, the throw ends up in the returned task and surfaces when its result
    // is asked for.
    Engine::Task<std::optional<std::string>> ReadData(const std::string&) override {
        if (FailRead) {
            throw std::runtime_error("read error");
        }
        co_return std::nullopt;
    }
};

TEST_F(GameDataStorageTest, ProviderFailuresAreLoggedOnSaveAndOpenAndAFailedReadIsNoMissingRecord) {
    // Filled in by the factory below. The made object is handed over to the caller, so this
    // pointer is for setting flags and must not be deleted.
    FailingProvider* provider = nullptr;
    Hub().IIC().Register<IStorageProvider>(
        InterfaceImplementationContainer::Factory<IStorageProvider>(
            [&provider](std::span<const Engine::Value>) {
                auto made = std::make_unique<FailingProvider>();
                provider = made.get();
                return made;
            }));
    // Asking for the provider makes sure the factory has run; before that the pointer is null and
    // must not be used.
    ASSERT_NE(Hub().StorageProvider(), nullptr);

    provider->FailWrite = true;
    // A failed write is logged with the same wording as a failed open, so just the reason at the
    // end tells them apart.
    GameAudioSettingStorage().Save();
    EXPECT_EQ(_log.Texts(Engine::LogType::Error),
              std::vector<std::string>{
                  "[GameDataStorage.Save]: error open data base [GameAudioSetting, disk full]"});

    _log.Clear();
    provider->FailOpen = true;
    EXPECT_EQ(Load<GameAudioSettingStorage>(), nullptr);
    EXPECT_EQ(_log.Texts(Engine::LogType::Error),
              std::vector<std::string>{"[GameDataStorage.Load]: error open connection in storage "
                                       "provider[GameApp.GameAudioSettingStorage, disk gone]"});

    // A load opens before it reads, so the open has to work again for the read failure to be
    // reached.
    provider->FailOpen = false;
    provider->FailRead = true;
    // The fault has to reach the caller. Taken for a missing record, it would look like a first
    // run.
    Engine::Task<> load = Hub().LoadStorages();
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_THROW(load.Result(), std::runtime_error);
}

} // namespace
