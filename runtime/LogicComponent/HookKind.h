#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Quelmar {

/// The engine hooks a component method can serve, in the order of the controller's table.
/// `PauseHook` and `FocusHook` methods take a bool (paused, focused); the others take nothing.
///
/// A component class marks a hook method in its `Describe` with the attribute "HookKind" whose
/// value is the kind (`Engine::Value::From(HookKind::FrameHook)`); an overriding method described
/// without the marker keeps its base method's kind.
enum class HookKind : std::int32_t {
    StartHook,
    FrameHook,
    LateFrameHook,
    FixedStepHook,
    GuiHook,
    QuitHook,
    PauseHook,
    FocusHook,
};

inline constexpr std::size_t HookKindCount = 8;

/// The marker name of a hook method's kind.
inline constexpr const char* HOOK_KIND_STR = "HookKind";

/// The kinds in table order.
inline constexpr std::array<HookKind, HookKindCount> HookKinds{
    HookKind::StartHook, HookKind::FrameHook, HookKind::LateFrameHook, HookKind::FixedStepHook,
    HookKind::GuiHook,   HookKind::QuitHook,  HookKind::PauseHook,     HookKind::FocusHook};

/// Whether methods of `kind` take the bool argument (the controller's `_hookKinds` table).
constexpr bool TakesBool(HookKind kind) {
    return kind == HookKind::PauseHook || kind == HookKind::FocusHook;
}

} // namespace Quelmar
