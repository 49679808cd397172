/*
 * Logs what labels read and which sounds start by comparing the open scenes with the previous
 * look. Look takes each root object, LookAt goes down through its active children, and Find
 * supplies the remembered state of a component from _seen. An entry outlives its component and is
 * reset when another one turns up at the same address.
 */
#include "tools/vehicle-game/UiTrace.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"

namespace Demo {

std::string ScenePath(const Engine::SceneObject& object) {
    std::string path = object.GetName();
    // Parents are put in front one by one: "Horn" becomes "Workshop/Horn".
    for (Engine::Transform* parent = object.GetTransform().GetParent(); parent != nullptr;
         parent = parent->GetParent()) {
        path = parent->GetSceneObject().GetName() + "/" + path;
    }
    return path;
}

void UiTrace::Look(const Engine::SceneManager& scenes) {
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (Engine::Scene* scene = scenes.GetScene(i)) {
            for (Engine::SceneObject* root : scene->GetRootGameObjects()) {
                LookAt(*root);
            }
        }
    }
}

UiTrace::Seen& UiTrace::Find(Engine::Object& component) {
    Seen& seen = _seen[&component];
    // A newly made entry has an empty reference, so this one test covers both a first sight and a
    // reused address.
    if (seen.component.Get() != &component) {
        seen = Seen{Engine::Ref<Engine::Object>(&component), {}, false, false};
    }
    return seen;
}

void UiTrace::LookAt(Engine::SceneObject& object) {
    // The children are skipped as well. The remembered state stays, so a label that is hidden and
    // comes back with the same text is not logged again.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    auto label = [&](Engine::Object& component, const std::string& text) {
        Seen& seen = Find(component);
        // The flag lets a label that is empty at first sight be logged; the text alone would equal
        // the empty initial value.
        if (!seen.shown || seen.text != text) {
            seen.shown = true;
            seen.text = text;
            Engine::Debug::Log("[Trace]: label " + ScenePath(object) + " reads \"" + text + "\"");
        }
    };
    for (auto* text : object.GetComponents<Engine::Text>()) {
        label(*text, text->GetText());
    }
    for (auto* text : object.GetComponents<Engine::TextMeshLabel>()) {
        label(*text, text->GetText());
    }
    for (auto* source : object.GetComponents<Engine::AudioSource>()) {
        Seen& seen = Find(*source);
        const bool playing = source->IsPlaying();
        // Only the change from silent to playing is logged: playing, playing, silent, playing over
        // four looks gives two lines.
        if (playing && !seen.playing) {
            const Engine::AudioClip* clip = source->GetClip();
            Engine::Debug::Log("[Trace]: sound " + ScenePath(object) + " starts " +
                               (clip != nullptr ? clip->GetName() : std::string("(one-shot)")));
        }
        // Stored on silent looks too, or a second start would go unnoticed.
        seen.playing = playing;
    }
    const Engine::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        LookAt(transform.GetChild(i)->GetSceneObject());
    }
}

} // namespace Demo
