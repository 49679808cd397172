#include "tests/support/TouchScript.h"

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace TestSupport {

TouchScript::TouchScript(Engine::Player& player, int fingerId)
    : _player(player)
    , _fingerId(fingerId) {}

void TouchScript::Put(Engine::Vector2 screen) {
    _position = screen;
    _player.GetInput().SetTouches({{_fingerId, screen}});
}

void TouchScript::Press(Engine::Vector2 screen) {
    _down = true;
    Put(screen);
    _player.Step();
}

void TouchScript::Press(const Engine::SceneObject& widget) {
    Press(CentreOrFail(widget));
}

void TouchScript::MoveTo(Engine::Vector2 screen, int frames) {
    EXPECT_TRUE(_down) << "the finger moves without being pressed";
    frames = std::max(frames, 1);
    const Engine::Vector2 from = _position;
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Put(from + (screen - from) * t);
        _player.Step();
    }
}

void TouchScript::MoveTo(const Engine::SceneObject& widget, int frames) {
    MoveTo(CentreOrFail(widget), frames);
}

void TouchScript::Hold(int frames) {
    for (int i = 0; i < frames; ++i) {
        _player.Step();
    }
}

void TouchScript::Release() {
    _down = false;
    _player.GetInput().SetTouches({});
    _player.Step();
}

void TouchScript::Tap(Engine::Vector2 screen) {
    Press(screen);
    Release();
}

void TouchScript::Tap(const Engine::SceneObject& widget) {
    Tap(CentreOrFail(widget));
}

std::optional<Engine::Vector2> TouchScript::WidgetCentre(const Engine::SceneObject& widget) {
    const auto* rect = widget.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->ScreenRect().Center();
}

Engine::Vector2 TouchScript::CentreOrFail(const Engine::SceneObject& widget) const {
    std::optional<Engine::Vector2> centre = WidgetCentre(widget);
    EXPECT_TRUE(centre.has_value()) << widget.GetName() << " is not a widget (no RectTransform)";
    return centre.value_or(_position);
}

} // namespace TestSupport
