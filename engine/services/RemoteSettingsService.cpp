/*
 * Loads a JSON object from a settings file and swaps it in as the current set of remote values.
 * The file is read during the call, but results are applied and events raised later, from a task
 * on the main-thread dispatcher. Failures end in Completed alone and keep the previous values.
 */
#include "engine/services/RemoteSettingsService.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/storage/PersistentData.h"

#include <fstream>
#include <sstream>

namespace Engine {

RemoteSettingsService::RemoteSettingsService(std::filesystem::path dataFolder)
    : _dataFolder(dataFolder.empty() ? PersistentData::Path() : std::move(dataFolder)) {}

void RemoteSettingsService::ForceUpdate() {
    bool found = false;
    std::string document;
    if (!FailUpdates) {
        if (std::ifstream in{_dataFolder / SETTINGS_FILE, std::ios::binary}) {
            std::ostringstream text;
            text << in.rdbuf();
            document = text.str();
            found = true;
        }
    }
    // The task checks this weak pointer before touching the captured `this`, which may be gone by
    // then. The failure switch is copied, so changing it after the call does not affect this
    // update.
    std::weak_ptr<Alive> alive = _alive;
    MainThreadDispatcher::Current().Post(
        [this, alive, fail = FailUpdates, document = std::move(document), found] {
            if (!alive.expired()) {
                Complete(fail, document, found);
            }
        });
}

void RemoteSettingsService::Complete(bool fail, const std::string& document, bool found) {
    if (fail) {
        Completed.Raise(false, false, 0);
        return;
    }
    if (!found) {
        Completed.Raise(false, false, 404);
        return;
    }
    nlohmann::ordered_json values;
    std::vector<JsonProblem> problems;
    try {
        values = JsonParse(document);
        JsonView(values, problems).ExpectObject();
    } catch (const JsonError& error) {
        problems.push_back({{}, error.what()});
    }
    if (!problems.empty()) {
        Debug::LogError("[RemoteSettings]: " + std::string(SETTINGS_FILE) + ": " +
                        JsonProblemsText(problems));
        Completed.Raise(false, false, 500);
        return;
    }
    // Compared before the old document is overwritten; a first update from a file holding {}
    // counts as unchanged.
    const bool changed = values != _document;
    _document = values;
    // The new values are in place before either event, so handlers already read them; Updated is
    // raised even when nothing changed.
    _values = RemoteConfig(std::move(values));
    Updated.Raise();
    Completed.Raise(true, changed, 200);
}

} // namespace Engine
