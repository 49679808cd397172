#pragma once

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

/// A player with a 1000 x 500 pixel screen, one canvas at scale 1 and an event system; widgets
/// are placed by their bottom-left corner in pixels.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { Canvas::SetScreenSize({1000.0f, 500.0f}); }
    ~UiFixture() override { Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    /// An object under `parent` (the canvas when null) with an image covering the rectangle.
    SceneObject& Widget(const char* name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& object =
            SceneObject::Create(name, &(parent != nullptr ? *parent : canvasObject).GetTransform());
        auto& rt = object.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = rect.Position();
        rt.sizeDelta = rect.Size();
        object.AddComponent<Image>();
        return object;
    }

    void Click(Vector2 at, int pointer = -1) {
        events.PointerDown(pointer, at);
        events.PointerUp(pointer, at);
    }

    Player player;
    SceneObject& canvasObject = SceneObject::Create("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    EventSystem& events = SceneObject::Create("events").AddComponent<EventSystem>();
};

} // namespace Engine::Testing
