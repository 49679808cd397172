// Reads the input as the stored text of each persisted record, through the record layer and a
// store that hands out the input. Nothing may escape the load (an unreadable text loads as null);
// a record that loads must save to a text that loads and saves again to the same text.
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplaySave.h"
#include "app/Core/Records/RecordsTypes.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "tests/fuzz/RecordInput.h"

#include <cstdint>
#include <string>

using FuzzRecords::ReadAsRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzRecords::Hub hub(GameApp::RegisterRecordsTypes);
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadAsRecord<GameApp::GameSaveStorage>(input);
    ReadAsRecord<GameApp::GameplaySave::RewardStorage>(input);
    ReadAsRecord<GameApp::GameStatisticStorage>(input);
    ReadAsRecord<GameApp::UserPermissionStorage>(input);
    ReadAsRecord<GameApp::GameCommonSettingStorage>(input);
    ReadAsRecord<GameApp::GameAudioSettingStorage>(input);
    return 0;
}
