#pragma once

#include "app/Core/Utils/TaskManager.h"
#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshLabel.h"

#include <memory>

namespace Quelmar {

/// Sizes its rect transform to its text label's text: on start a task of the task manager waits,
/// frame by frame, until the label has text, then lays the text out and sets the rect's size to
/// the text bounds. Without a label or rect on the object nothing happens; destroying the helper
/// stops a task that still waits.
class AutoSizeTextContainer : public Engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    static constexpr Engine::StoredName<AutoSizeTextContainer> STORED_NAME{
        "Quelmar.AutoSizeTextContainer"};
    static void Describe(Engine::TypeBuilder<AutoSizeTextContainer>& t);

private:
    Engine::Ref<Engine::TextMeshLabel> _text;
    Engine::Ref<Engine::RectTransform> _rt;
    std::shared_ptr<TaskManager::Task> _task;
};

} // namespace Quelmar
