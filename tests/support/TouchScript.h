#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string>

namespace Engine {
class Player;
class SceneObject;
} // namespace Engine

namespace TestSupport {

/// One scripted finger on a player's input, for tests: each call injects where the finger is and
/// runs the frames it takes, so the event system and the touch components see what a child's
/// finger would do. Points are screen pixels (origin at the bottom left) or an object's place on
/// the screen (`Engine::PlaceOnScreen`: a widget's centre, a world object through the main
/// camera). The finger owns the player's touch injection while it is down: another injection of
/// touches meanwhile is overwritten by its next call.
class TouchScript {
public:
    explicit TouchScript(Engine::Player& player, int fingerId = 0);

    /// Puts the finger down at `screen` and runs one frame (the touch begins in it).
    void Press(Engine::Vector2 screen);
    /// The same where `object` is on the screen. When it cannot be placed (no main camera, behind
    /// the camera, off the screen) the test fails with that line naming the object's path and
    /// the finger does nothing.
    void Press(const Engine::SceneObject& object);
    /// Moves the finger in a straight line to `screen` over `frames` frames (one step each; at
    /// least one), ending there.
    void MoveTo(Engine::Vector2 screen, int frames);
    void MoveTo(const Engine::SceneObject& object, int frames);
    /// Keeps the finger where it is for `frames` frames.
    void Hold(int frames);
    /// Lifts the finger and runs one frame (the touch ends in it).
    void Release();
    /// Press, then release in the next frame.
    void Tap(Engine::Vector2 screen);
    void Tap(const Engine::SceneObject& object);

    bool IsDown() const { return _down; }
    Engine::Vector2 Position() const { return _position; }

    /// The centre of `widget`'s rectangle in screen pixels, or nothing without a `RectTransform`.
    static std::optional<Engine::Vector2> WidgetCentre(const Engine::SceneObject& widget);
    /// Where `object` is pressed, or nothing with `why` set to the line naming its scene path.
    static std::optional<Engine::Vector2> ScreenPoint(const Engine::SceneObject& object,
                                                      std::string& why);

private:
    void Put(Engine::Vector2 screen);
    std::optional<Engine::Vector2> PointOrFail(const Engine::SceneObject& object) const;

    Engine::Player& _player;
    int _fingerId;
    bool _down = false;
    Engine::Vector2 _position;
};

} // namespace TestSupport
