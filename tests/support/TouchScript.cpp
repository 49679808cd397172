/*
 * Scripts one finger by replacing the player's touch list and then stepping the player, so each
 * frame runs with the touch already in place. Presses and moves go through Put, which also records
 * the position that the next move starts from. The overloads that take an object first turn it
 * into a screen point; when there is none they fail the test and leave the finger alone.
 */
#include "tests/support/TouchScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/render/PointerRaycast.h"
#include "engine/render/RectTransformUtility.h"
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

void TouchScript::Press(const Engine::SceneObject& object) {
    if (std::optional<Engine::Vector2> at = PointOrFail(object)) {
        Press(*at);
    }
}

void TouchScript::MoveTo(Engine::Vector2 screen, int frames) {
    EXPECT_TRUE(_down) << "the finger moves without being pressed";
    // Zero or negative counts become one frame, which also keeps the division below from dividing
    // by zero.
    frames = std::max(frames, 1);
    // Taken before the loop because Put changes `_position` on each pass. From x = 200 to 280 over
    // 4 frames the finger goes to 220, 240, 260 and 280.
    const Engine::Vector2 from = _position;
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Put(from + (screen - from) * t);
        _player.Step();
    }
}

void TouchScript::MoveTo(const Engine::SceneObject& object, int frames) {
    if (std::optional<Engine::Vector2> at = PointOrFail(object)) {
        MoveTo(*at, frames);
    }
}

void TouchScript::Hold(int frames) {
    // Injects nothing, so it relies on the input keeping the last touch list from frame to frame.
    for (int i = 0; i < frames; ++i) {
        _player.Step();
    }
}

void TouchScript::Release() {
    _down = false;
    // The empty list goes in before the step, so that frame already sees the finger gone.
    _player.GetInput().SetTouches({});
    _player.Step();
}

void TouchScript::Tap(Engine::Vector2 screen) {
    Press(screen);
    Release();
}

void TouchScript::Tap(const Engine::SceneObject& object) {
    if (std::optional<Engine::Vector2> at = PointOrFail(object)) {
        Tap(*at);
    }
}

std::optional<Engine::Vector2> TouchScript::WidgetCentre(const Engine::SceneObject& widget) {
    const auto* rect = widget.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return Engine::RectTransformUtility::ScreenRectangle(*rect).Center();
}

std::optional<Engine::Vector2> TouchScript::ScreenPoint(const Engine::SceneObject& object,
                                                        std::string& why) {
    const Engine::ScreenPlacement placement = Engine::PlaceOnScreen(object);
    if (placement.Placed()) {
        return placement.point;
    }
    // The path from the scene root, as scene files and autoplay steps name objects.
    std::string path = object.GetName();
    // Walks up from the parent and puts each name in front, so Truck under World gives
    // "World/Truck".
    for (const Engine::Transform* t = object.GetTransform().GetParent(); t != nullptr;
         t = t->GetParent()) {
        path = t->GetSceneObject().GetName() + "/" + path;
    }
    why = placement.Describe(path);
    return std::nullopt;
}

std::optional<Engine::Vector2> TouchScript::PointOrFail(const Engine::SceneObject& object) const {
    std::string why;
    std::optional<Engine::Vector2> at = ScreenPoint(object, why);
    // The expectation does not stop the test, so callers must still check the result before using
    // it.
    EXPECT_TRUE(at.has_value()) << why;
    return at;
}

} // namespace TestSupport
