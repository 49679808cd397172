/*
 * Manages the life of one bus subscription: a heap block of details, a word that packs the block's
 * address with flags, and raw storage for an optional typed delegate. The flags tell `Release` and
 * `TakeFrom` what the storage holds, so they must stay true to it.
 */
#include "runtime/Events/HandlerParameter.h"

#include "engine/reflect/TypeInfo.h"

#include <utility>

namespace Quelmar {

GlobalEvent::HandlerParameter::HandlerParameter(Engine::Value callback,
                                                const Engine::MethodInfo* method,
                                                Engine::DynamicDelegate wrapHandler)
    : _subscription(reinterpret_cast<std::uintptr_t>(new Subscription{
          nullptr, std::move(callback), method, std::move(wrapHandler), nullptr})) {
    // The flags together make 7 and the block is aligned to 8, so the three low bits of its
    // address are zero.
    static_assert(alignof(Subscription) > FLAGS, "the flags need the pointer's low bits");
}

GlobalEvent::HandlerParameter::HandlerParameter(const void* container,
                                                const Engine::MethodInfo& method,
                                                const Engine::TypeInfo& containerType, void* self)
    : _subscription(reinterpret_cast<std::uintptr_t>(
          new Subscription{container, Engine::Value(), &method,
                           MakeHandlerDelegate(method, containerType, self), nullptr})) {}

GlobalEvent::HandlerParameter::HandlerParameter(HandlerParameter&& other) noexcept {
    TakeFrom(other);
}

GlobalEvent::HandlerParameter&
GlobalEvent::HandlerParameter::operator=(HandlerParameter&& other) noexcept {
    // On self-assignment `Release` would delete the block and `TakeFrom` would then take a zero
    // word.
    if (this != &other) {
        Release();
        TakeFrom(other);
    }
    return *this;
}

GlobalEvent::HandlerParameter::~HandlerParameter() {
    Release();
}

void GlobalEvent::HandlerParameter::Remove() {
    _subscription |= REMOVED;
    Subscription& details = Details();
    // The wrapper, the typed delegate and `typedOps` are left alone: a raise may be inside the
    // callable, and `Release` still needs the operations.
    details.container = nullptr;
    details.callback = Engine::Value();
    details.method = nullptr;
}

void GlobalEvent::HandlerParameter::HoldTypedCallback(const TypedCallbackOps& ops,
                                                      const void* handler) noexcept {
    ops.copy(_typedCallback, handler);
    Details().typedOps = &ops;
    // Set last, because `Release` and `TakeFrom` use both the delegate and `typedOps` once they
    // see this flag.
    _subscription |= TYPED_CALLBACK;
}

void GlobalEvent::HandlerParameter::Release() noexcept {
    if (_subscription == 0) {
        return;
    }
    Subscription* details = &Details();
    if (IsTypedCallback()) {
        details->typedOps->destroy(_typedCallback);
    }
    delete details;
    _subscription = 0;
}

void GlobalEvent::HandlerParameter::TakeFrom(HandlerParameter& other) noexcept {
    // Address and flags travel as one word, so a cancelled entry stays cancelled after a move.
    _subscription = std::exchange(other._subscription, 0);
    if (IsTypedCallback()) {
        const TypedCallbackOps& ops = *Details().typedOps;
        ops.move(_typedCallback, other._typedCallback);
        // The source's word is already zero, so its own `Release` would return early and never
        // destroy this delegate.
        ops.destroy(other._typedCallback);
    }
}

Engine::DynamicDelegate GlobalEvent::HandlerParameter::MakeHandlerDelegate(
    const Engine::MethodInfo& method, const Engine::TypeInfo& containerType, void* self) {
    // The method is described on the class that declares it; bind it on the object as that class.
    return method.BindDynamic(containerType.Upcast(self, method.DeclaringType()));
}

} // namespace Quelmar
