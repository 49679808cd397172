#pragma once

#include <cstdint>
#include <type_traits>

namespace Engine {

// Here, below reflect, because the registry's factories give a new behaviour its mask; it only
// names `Behaviour`, whose folder (core) defines `SetFrameHooks`.
class Behaviour;

/// The frame hooks of a behaviour that the world calls in passes, one bit each in a
/// `FrameHookMask`. A pass walks only the behaviours whose class overrides its hook, so no call
/// reaches an empty default.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr int FRAME_HOOK_COUNT = 4;

using FrameHookMask = std::uint8_t;
/// Every frame hook: what a behaviour of unknown class gets, so none of its overrides is missed.
inline constexpr FrameHookMask ALL_FRAME_HOOKS = (1u << FRAME_HOOK_COUNT) - 1;

constexpr FrameHookMask FrameHookBit(FrameHook hook) {
    return static_cast<FrameHookMask>(1u << static_cast<unsigned>(hook));
}

namespace detail {
// Whether a hook named through a class is exactly `Behaviour`'s own default.
template <class MemberPointer>
concept DefaultHook = std::is_same_v<MemberPointer, void (Behaviour::*)()>;
} // namespace detail

/// The frame hooks that behaviour class `T` overrides (itself or through a base), decided when it
/// compiles: `&T::Update` names `Behaviour::Update` exactly when no class from `T` up overrides
/// it. A hook `T` does not let this reach (an override declared protected or private, or a name
/// two bases give) counts as overridden, so it is called. `T` must be the exact class of the
/// object the mask is given to.
template <class T>
constexpr FrameHookMask FrameHooksOf() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    FrameHookMask mask = 0;
    if constexpr (!requires { requires detail::DefaultHook<decltype(&T::FixedUpdate)>; }) {
        mask |= FrameHookBit(FrameHook::FixedUpdate);
    }
    if constexpr (!requires { requires detail::DefaultHook<decltype(&T::Update)>; }) {
        mask |= FrameHookBit(FrameHook::Update);
    }
    if constexpr (!requires { requires detail::DefaultHook<decltype(&T::LateUpdate)>; }) {
        mask |= FrameHookBit(FrameHook::LateUpdate);
    }
    if constexpr (!requires { requires detail::DefaultHook<decltype(&T::OnGUI)>; }) {
        mask |= FrameHookBit(FrameHook::OnGUI);
    }
    return mask;
}

/// Gives a behaviour, before it first joins the world, the frame hooks its class overrides
/// (`FrameHooksOf`); one never given a mask gets every hook.
void SetFrameHooks(Behaviour& behaviour, FrameHookMask hooks);

/// `SetFrameHooks` with the mask of `T`, when `T` is a behaviour class; nothing otherwise. Called
/// where an object is made by its exact class (`AddComponent<T>`, the registry's factories).
template <class T>
void DeclareFrameHooks(T& object) {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        SetFrameHooks(object, FrameHooksOf<T>());
    }
}

} // namespace Engine
