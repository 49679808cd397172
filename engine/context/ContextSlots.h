#pragma once

#include <atomic>
#include <stdexcept>

namespace Engine {

class AnimationSystem;
class AudioSystem;
class BundleCache;
class Clock;
class DestroyQueue;
class GuiContext;
class HttpClient;
class Input;
class MainThreadDispatcher;
class NativePlatform;
class PhysicsWorld;
class PhysicsWorld2D;
class Player;
class RatingPrompt;
class RoutineScheduler;
struct Screen;
class TaskScheduler;
class World;

/// What is current for the running engine: one pointer per facility, read by that facility's
/// `Current()` (one load and a test). An `EngineContext` (engine/player) fills the slots while it
/// lives and puts back the ones it found when it goes; the player makes one, and so does a test
/// without a player. This header only names the facilities, so every engine folder may include
/// it; the owner that creates them lives above them all.
///
/// When a slot is empty:
/// - clock, routine and task schedulers, main-thread dispatcher, audio, animation, 3D and 2D
///   physics, HTTP client, bundle cache, native platform, rating prompt: `Current()` throws
///   `NoCurrentFacility`. Asking for one outside a context is a programming error; nothing
///   answers in its place.
/// - input, GUI, player, world, destroy queue: `Current()` answers null, a state callers test
///   for (code that also runs without a player: no world means destroys are immediate and
///   behaviours get no frame hooks).
/// - screen: the canvases read it; with none they keep a size of their own (`Canvas::ScreenSize`).
///
/// Main thread only, except the dispatcher's slot, which any thread may read while posting.
struct ContextSlots {
    Clock* clock = nullptr;
    RoutineScheduler* routines = nullptr;
    TaskScheduler* tasks = nullptr;
    AudioSystem* audio = nullptr;
    AnimationSystem* animation = nullptr;
    PhysicsWorld* physics = nullptr;
    PhysicsWorld2D* physics2D = nullptr;
    HttpClient* http = nullptr;
    BundleCache* bundles = nullptr;
    NativePlatform* native = nullptr;
    RatingPrompt* ratingPrompt = nullptr;
    Input* input = nullptr;
    GuiContext* gui = nullptr;
    Screen* screen = nullptr;
    Player* player = nullptr;
    World* world = nullptr;
    DestroyQueue* destroys = nullptr;

    /// The slots every `Current()` reads.
    static ContextSlots installed;
    /// The dispatcher's slot, kept apart because other threads read it.
    static std::atomic<MainThreadDispatcher*> installedDispatcher;
};

/// What `Current()` throws when its facility has no current instance.
class NoCurrentFacility : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Throws `NoCurrentFacility` naming `facility`; out of line so that `Current()` stays a load and
/// a test.
[[noreturn]] void ThrowNoCurrentFacility(const char* facility);

/// What a throwing `Current()` gives: `*current`, or `NoCurrentFacility` naming `facility` when
/// its slot is empty.
template <class T>
T& RequireCurrent(T* current, const char* facility) {
    if (current == nullptr) [[unlikely]] {
        ThrowNoCurrentFacility(facility);
    }
    return *current;
}

} // namespace Engine
