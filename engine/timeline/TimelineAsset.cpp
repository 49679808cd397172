/*
 * Builds a timeline from JSON text and registers that reader as an asset loader. Problems found in
 * the fields collect in one list shared by the views and are logged together at the end. The
 * length of that list also decides whether a track is kept: if it grew while the track was read,
 * the track is left out. Text that does not parse or is not an object gives null; field problems
 * still give a timeline.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AudioClip.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Engine {

namespace {

// Seconds: a number of 0 or more.
std::optional<double> Seconds(const JsonView& view, std::string_view key) {
    std::optional<double> number = view.Number(key);
    // NaN fails the comparison and infinity the finite test. The empty result lets the caller's
    // default apply, but the recorded problem remains, so a track with such a time is still
    // dropped.
    if (number && !(*number >= 0.0 && std::isfinite(*number))) {
        view.Problem(key, "must be 0 or more");
        return std::nullopt;
    }
    return number;
}

} // namespace

std::unique_ptr<Timeline>
ReadTimelineAsset(const std::string& name, std::string_view text, const std::string& file,
                  const std::function<Object*(std::string_view)>& findAsset) {
    nlohmann::ordered_json json;
    try {
        json = JsonParse(text);
    } catch (const JsonError& error) {
        Debug::LogError("[Timeline]: " + file + ": " + error.what());
        return nullptr;
    }
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    if (!root.ExpectObject()) {
        Debug::LogError("[Timeline]: " + file + ": a timeline is a JSON object");
        return nullptr;
    }
    // A new field has to be added to this list as well as read below; the same goes for the track
    // lists.
    root.RefuseOtherMembers({"duration", "audioTracks", "activationTracks"});
    // The duration is read before the tracks because it is the default end of an activation track.
    // A refused duration counts as 0 and does not stop the reading.
    auto timeline = std::make_unique<Timeline>(name, Seconds(root, "duration").value_or(0.0));
    if (std::optional<JsonView> list = root.Array("audioTracks")) {
        list->ForEach([&](const JsonView& item) {
            const std::size_t before = problems.size();
            if (!item.ExpectObject()) {
                return;
            }
            item.RefuseOtherMembers({"name", "clip", "start"});
            TimelineAudioTrack track;
            track.name = item.Text("name").value_or("");
            track.start = Seconds(item, "start").value_or(0.0);
            if (std::optional<std::string> clip = item.RequireText("clip")) {
                auto* audio = dynamic_cast<AudioClip*>(findAsset(*clip));
                // A name that finds nothing and an asset of another type both end up null here.
                if (audio == nullptr) {
                    item.Problem("clip", "no audio clip called '" + *clip + "'");
                }
                track.clip = audio;
            }
            if (problems.size() == before) {
                timeline->AddAudioTrack(std::move(track));
            }
        });
    }
    if (std::optional<JsonView> list = root.Array("activationTracks")) {
        list->ForEach([&](const JsonView& item) {
            const std::size_t before = problems.size();
            if (!item.ExpectObject()) {
                return;
            }
            item.RefuseOtherMembers({"name", "path", "start", "end"});
            TimelineActivationTrack track;
            track.name = item.Text("name").value_or("");
            std::optional<std::string> path = item.RequireText("path");
            if (path && path->empty()) {
                item.Problem("path", "empty: the track needs an object below the player's");
            }
            track.path = path.value_or("");
            track.start = Seconds(item, "start").value_or(0.0);
            // Without a valid end the track lasts until the timeline's end. With duration 10 and
            // start 12 that gives 10, which the next test refuses; an end equal to the start
            // passes.
            track.end = Seconds(item, "end").value_or(timeline->GetDuration());
            if (track.end < track.start) {
                item.Problem("end", "before the start");
            }
            if (problems.size() == before) {
                timeline->AddActivationTrack(std::move(track));
            }
        });
    }
    for (const JsonProblem& problem : problems) {
        Debug::LogError("[Timeline]: " + file + ": " + problem.Path + ": " + problem.Message);
    }
    return timeline;
}

void RegisterTimelineLoaders(AssetLoaders& loaders) {
    // The source resolves a name that leads back to the timeline being read as nothing, so a
    // timeline naming itself as a clip is refused instead of read again from inside its read.
    loaders.Register("Timeline", [](const AssetSource& source) {
        // The lookup borrows `source` by reference, which holds because ReadTimelineAsset calls it
        // only while reading and does not keep it.
        return ReadTimelineAsset(
            source.Name(), source.Bytes(), source.File(),
            [&source](std::string_view asset) { return source.Resolve(asset); });
    });
}

} // namespace Engine
