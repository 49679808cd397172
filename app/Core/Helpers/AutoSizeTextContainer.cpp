/*
 * Fits a rect to a label's text through a coroutine: Start looks up both components and hands
 * their references to the routine, and OnDestroy stops the task that runs it.
 */
#include "app/Core/Helpers/AutoSizeTextContainer.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar {

namespace {

// Holds references, not the helper: the routine runs on the logic controller and may outlive
// the label or the helper.
Engine::Routine FitToText(Engine::Ref<Engine::TextMeshLabel> text,
                          Engine::Ref<Engine::RectTransform> rect) {
    while (text.IsAlive() && text->GetText().empty()) {
        co_await Engine::NextFrame();
    }
    // The wait also ends when the label is gone, so both references are resolved again before use.
    Engine::TextMeshLabel* label = text.Get();
    Engine::RectTransform* rt = rect.Get();
    if (label == nullptr || rt == nullptr) {
        co_return;
    }
    label->ForceMeshUpdate();
    // Extents count from the centre, so they are doubled: extents of (50, 10) give a rect of 100
    // by 20.
    const Engine::Vector3 size = label->TextBounds().Extents * 2.0f;
    rt->SetSize({size.x, size.y});
}

} // namespace

void AutoSizeTextContainer::Start() {
    _text = GetComponent<Engine::TextMeshLabel>();
    _rt = GetComponent<Engine::RectTransform>();
    if (!_text.IsAlive() || !_rt.IsAlive()) {
        return;
    }
    _task = TaskManager::Task::Create(FitToText(_text, _rt), TaskManager::Priority::Default);
    _task->Start();
}

void AutoSizeTextContainer::OnDestroy() {
    if (_task != nullptr && _task->IsStarted()) {
        _task->Stop();
    }
    _task.reset();
}

void AutoSizeTextContainer::Describe(Engine::TypeBuilder<AutoSizeTextContainer>&) {}

} // namespace Quelmar
