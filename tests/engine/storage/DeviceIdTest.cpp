/*
 * Checks where the device identifier comes from: a valid machine id gives the same derived GUID
 * each time and stores nothing, while without one a random GUID is made and kept in the data
 * folder. `DeviceId` holds its answer for the whole process, so the tests call `UseMachineId` to
 * play a new run. Both the machine id file and the data folder are redirected into a temporary
 * folder.
 */
#include "engine/storage/DeviceId.h"

#include "engine/log/Debug.h"
#include "engine/random/Guid.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* MACHINE_ID = "4f1c7a2e9b3d48e6a0c5f7182d3e4b59";
// HMAC-SHA256 keyed by those 16 bytes over "vehicle-game device identifier v1", computed with
// the openssl command-line tool; its first 16 bytes as a version-4 GUID. Every enciphered record
// depends on this value staying the same from one version of the game to the next.
constexpr const char* DERIVED_ID = "ebe8542c-ee67-4659-bb35-cbb509bb4d7e";

class DeviceIdTest : public ::testing::Test {
protected:
    // Starts each test without a machine id, so one that does not choose otherwise gets the stored
    // random identifier. The data folder is named here but not created.
    void SetUp() override {
        PersistentData::SetPath(temp.Path() / "data");
        UseMachineId(std::nullopt);
    }
    // Both settings are process-wide and would otherwise reach the next test.
    void TearDown() override {
        DeviceId::ResetForTests();
        PersistentData::SetPath({});
    }

    /// Points the machine id at a file holding `text` (none for a missing file), which also makes
    /// the next `Get` work the identifier out again, as a new run would.
    void UseMachineId(std::optional<std::string> text) {
        const fs::path path = temp.Path() / "machine-id";
        // An earlier call may have left a file, and `nullopt` has to mean that there is none.
        fs::remove(path);
        if (text) {
            std::ofstream(path, std::ios::binary) << *text;
        }
        DeviceId::SetMachineIdPathForTests(path);
    }

    // Gives the first line without its newline, or an empty string if there is no file.
    std::string StoredFile() const {
        std::ifstream file(temp.Path() / "data" / "device-id");
        std::string line;
        std::getline(file, line);
        return line;
    }

    TestSupport::TempFolder temp;
};

TEST_F(DeviceIdTest, ItIsAKeyedHashOfTheMachineIdThatDoesNotShowIt) {
    // A missing final newline and upper-case digits must not change the result: all three forms
    // are the same 16 bytes.
    const std::string forms[] = {
        std::string(MACHINE_ID) + "\n",
        MACHINE_ID,
        "4F1C7A2E9B3D48E6A0C5F7182D3E4B59\n",
    };
    for (const std::string& form : forms) {
        UseMachineId(form);
        const std::string id = DeviceId::Get();
        EXPECT_EQ(id, DERIVED_ID) << form;
        EXPECT_EQ(DeviceId::Get(), id);
    }
    // A derived identifier can be worked out again, so it is not written to the data folder.
    EXPECT_FALSE(fs::exists(temp.Path() / "data" / "device-id"));
}

TEST_F(DeviceIdTest, WithoutAValidMachineIdAStoredRandomGuidIsUsedAndStaysTheSame) {
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "",
        "uninitialized\n",
        "00000000000000000000000000000000\n",
        "4f1c7a2e9b3d48e6a0c5f7182d3e4b5\n",   // 31 digits
        "4f1c7a2e9b3d48e6a0c5f7182d3e4b590\n", // 33 digits
        "4f1c7a2e9b3d48e6a0c5f7182d3e4b5g\n",
        "4f1c7a2e-9b3d-48e6-a0c5-f7182d3e4b59\n",
        "4f1c7a2e9b3d48e6a0c5f7182d3e4b59\r\n",
        "4f1c7a2e9b3d48e6a0c5f7182d3e4b59\n\n",
    };
    std::vector<std::string> seen;
    for (const auto& machineId : cases) {
        // Without this, the identifier stored by the previous case would be found and no new one
        // made.
        fs::remove(temp.Path() / "data" / "device-id");
        UseMachineId(machineId);
        const std::string id = DeviceId::Get();
        EXPECT_TRUE(Guid::IsValid(id)) << id;
        // Several cases are one character away from the valid id. If the `\r` were trimmed, for
        // example, the result would be `DERIVED_ID`.
        EXPECT_NE(id, DERIVED_ID);
        EXPECT_EQ(StoredFile(), id);
        UseMachineId(machineId); // a later run
        // The held answer was dropped by the call above, so an equal value can only have come from
        // the file.
        EXPECT_EQ(DeviceId::Get(), id);
        seen.push_back(id);
    }
    // Each fresh installation made its own.
    std::sort(seen.begin(), seen.end());
    // After sorting, equal identifiers are neighbours, and `unique` returns the end only if there
    // were none.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST_F(DeviceIdTest, ADamagedStoredIdentifierIsReplacedWithAWarning) {
    fs::create_directories(temp.Path() / "data");
    std::ofstream(temp.Path() / "data" / "device-id") << "not a guid\n";
    LogCapture log;
    const std::string id = DeviceId::Get();
    EXPECT_TRUE(Guid::IsValid(id));
    EXPECT_EQ(StoredFile(), id);
    EXPECT_EQ(log.Texts(LogType::Warning).size(), 1u);
}

TEST_F(DeviceIdTest, AnIdentifierThatCannotBeStoredIsLoggedAndHoldsForTheRun) {
    // A regular file stands where the data folder should be, so nothing can be stored under it.
    std::ofstream(temp.Path() / "blocked") << "x";
    PersistentData::SetPath(temp.Path() / "blocked");
    LogCapture log;
    const std::string id = DeviceId::Get();
    EXPECT_TRUE(Guid::IsValid(id));
    EXPECT_EQ(DeviceId::Get(), id);
    const auto errors = log.Texts(LogType::Error);
    // The last error is examined because the data folder may log its own complaint first.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("[DeviceId]: cannot store the device identifier"),
              std::string::npos);
}

TEST_F(DeviceIdTest, ThreadsAskingAtOnceAllGetTheOneStoredIdentifier) {
    // Sized before the threads start, since each of them holds a reference to its own element and
    // growth would move the elements.
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    for (std::string& id : ids) {
        threads.emplace_back([&id] { id = DeviceId::Get(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& id : ids) {
        EXPECT_EQ(id, ids[0]);
    }
    // One common answer is not enough: the file must hold that same identifier, or the next run
    // would get another.
    EXPECT_EQ(StoredFile(), ids[0]);
}

TEST_F(DeviceIdTest, TestsMaySetAnyIdentifierTheEmptyOneIncludedUntilReset) {
    UseMachineId(MACHINE_ID);
    DeviceId::SetForTests("");
    EXPECT_EQ(DeviceId::Get(), "");
    DeviceId::SetForTests("fixed");
    EXPECT_EQ(DeviceId::Get(), "fixed");
    DeviceId::ResetForTests();
    EXPECT_NE(DeviceId::Get(), "fixed");
    // Points at the known machine id again and drops the answer the last `Get` left, so the result
    // does not depend on what the reset did to the path.
    UseMachineId(MACHINE_ID);
    EXPECT_EQ(DeviceId::Get(), DERIVED_ID);
}

} // namespace
} // namespace Engine
