/*
 * Builds a mixer from JSON, collecting problems as it goes. ReadAudioMixerAsset parses the text,
 * then reads groups, snapshots and exposed parameters in that order, because the later sections
 * look up groups made by the first. The item readers check a whole item before touching the mixer,
 * so a refused item leaves no half-made group or snapshot, and the throwing checks in AddGroup,
 * AddSnapshot and ExposeParameter are not reached. Problems from the items share one list, which
 * is logged at the end.
 */
#include "engine/audio/AudioMixerAsset.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// A volume in decibels; the mixer clamps it to the group range.
std::optional<float> Decibels(const JsonView& view, std::string_view key) {
    std::optional<double> number = view.Number(key);
    // The test is negated so that NaN fails it too; the bound keeps the cast to float well within
    // range, while -500 passes and is clamped to -80 later.
    if (number && !(*number >= -1.0e6 && *number <= 1.0e6)) {
        view.Problem(key, "out of range");
        return std::nullopt;
    }
    return number ? std::optional<float>(static_cast<float>(*number)) : std::nullopt;
}

void ReadGroup(AudioMixer& mixer, const JsonView& item) {
    // The problem list is shared between items, so a count that has grown since this point means
    // this item is to be refused.
    const std::size_t before = item.ProblemCount();
    if (!item.ExpectObject()) {
        return;
    }
    item.RefuseOtherMembers({"name", "parent", "volume"});
    std::optional<std::string> name = item.RequireText("name");
    std::optional<std::string> parentName = item.Text("parent");
    std::optional<float> volume = Decibels(item, "volume");
    // A group that names no parent feeds into the master.
    AudioMixerGroup* parent = &mixer.GetMaster();
    if (parentName) {
        parent = mixer.FindGroup(*parentName);
        if (parent == nullptr) {
            item.Problem("parent", "no group called '" + *parentName +
                                       "' (groups come after "
                                       "their parents)");
        }
    }
    // An entry named like the master does not add a group; it can only set the volume of the one
    // the mixer was made with.
    const bool master = name && *name == mixer.GetMaster().GetName();
    if (master && parentName) {
        item.Problem("parent", "the master group has no parent");
    } else if (name && !master &&
               (name->empty() || mixer.FindGroup(*name) != nullptr ||
                name->find('/') != std::string::npos)) {
        // A '/' is refused because stored references use it to separate mixer and name.
        item.Problem("name", "empty, with a '/', or a group of that name exists already");
    }
    if (item.ProblemCount() != before || !name) {
        return;
    }
    AudioMixerGroup& group = master ? mixer.GetMaster() : mixer.AddGroup(*name, *parent);
    if (volume) {
        mixer.SetGroupVolume(group, *volume);
    }
}

void ReadSnapshot(AudioMixer& mixer, const JsonView& item) {
    const std::size_t before = item.ProblemCount();
    if (!item.ExpectObject()) {
        return;
    }
    item.RefuseOtherMembers({"name", "volumes"});
    std::optional<std::string> name = item.RequireText("name");
    std::vector<std::pair<AudioMixerGroup*, float>> volumes;
    if (std::optional<JsonView> list = item.Object("volumes")) {
        list->ForEachMember([&](const std::string& group, const JsonView&) {
            AudioMixerGroup* target = mixer.FindGroup(group);
            // Read even when the group is unknown, so a bad number is reported along with the bad
            // name.
            std::optional<float> volume = Decibels(*list, group);
            if (target == nullptr) {
                list->Problem(group, "no group of that name");
            } else if (volume) {
                volumes.emplace_back(target, *volume);
            } else if (!list->Has(group)) {
                list->Problem(group, "expected a number, not null");
            }
        });
    }
    // FindPart answers a group before a snapshot, so a snapshot sharing a group's name could not
    // be reached by reference.
    if (name && (name->empty() || name->find('/') != std::string::npos ||
                 mixer.FindPart(*name) != nullptr)) {
        item.Problem("name", "empty, with a '/', or a group or snapshot of that name exists");
    }
    if (item.ProblemCount() != before || !name) {
        return;
    }
    // AddSnapshot captures the volume of every group first and the listed ones then replace it:
    // with Music at -6 and only Effects listed, at -20, the snapshot holds Music -6 and Effects
    // -20.
    AudioMixerSnapshot& snapshot = mixer.AddSnapshot(*name);
    for (const auto& [group, volume] : volumes) {
        snapshot.SetVolume(*group, volume);
    }
}

void ReadExposed(AudioMixer& mixer, const JsonView& item, std::vector<std::string>& exposed) {
    const std::size_t before = item.ProblemCount();
    if (!item.ExpectObject()) {
        return;
    }
    item.RefuseOtherMembers({"name", "group"});
    std::optional<std::string> name = item.RequireText("name");
    std::optional<std::string> groupName = item.RequireText("group");
    AudioMixerGroup* group = groupName ? mixer.FindGroup(*groupName) : nullptr;
    if (groupName && group == nullptr) {
        item.Problem("group", "no group called '" + *groupName + "'");
    }
    // The names taken so far are tracked in the exposed list, since the mixer's own parameter
    // lookup is private.
    if (name &&
        (name->empty() || std::find(exposed.begin(), exposed.end(), *name) != exposed.end())) {
        item.Problem("name", "empty, or exposed already");
    }
    if (item.ProblemCount() != before || !name || group == nullptr) {
        return;
    }
    mixer.ExposeParameter(*name, *group);
    exposed.push_back(*name);
}

} // namespace

std::unique_ptr<AudioMixerAsset> ReadAudioMixerAsset(const std::string& name, std::string_view text,
                                                     const std::string& file) {
    nlohmann::ordered_json json;
    try {
        json = JsonParse(text);
    } catch (const JsonError& error) {
        Debug::LogError("[Audio]: " + file + ": " + error.what());
        return nullptr;
    }
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    // Checked before the mixer is made, so a wrong root creates no mixer that would join the audio
    // system.
    if (!root.ExpectObject()) {
        Debug::LogError("[Audio]: " + file + ": an audio mixer is a JSON object");
        return nullptr;
    }
    root.RefuseOtherMembers({"groups", "snapshots", "exposedParameters"});
    auto mixer = std::make_unique<AudioMixerAsset>(name);
    if (std::optional<JsonView> list = root.Array("groups")) {
        list->ForEach([&](const JsonView& item) { ReadGroup(*mixer, item); });
    }
    if (std::optional<JsonView> list = root.Array("snapshots")) {
        list->ForEach([&](const JsonView& item) { ReadSnapshot(*mixer, item); });
    }
    std::vector<std::string> exposed;
    if (std::optional<JsonView> list = root.Array("exposedParameters")) {
        list->ForEach([&](const JsonView& item) { ReadExposed(*mixer, item, exposed); });
    }
    // Problems do not withhold the mixer: what was read is returned, without the refused items.
    for (const JsonProblem& problem : problems) {
        Debug::LogError("[Audio]: " + file + ": " + problem.Path + ": " + problem.Message);
    }
    return mixer;
}

void RegisterAudioLoaders(AssetLoaders& loaders) {
    loaders.Register("AudioMixer", [](const AssetSource& source) {
        return ReadAudioMixerAsset(source.Name(), source.Bytes(), source.File());
    });
}

} // namespace Engine
