#include "runtime/Events/HandlerParameter.h"

#include "engine/reflect/TypeInfo.h"

namespace Quelmar {

GlobalEvent::HandlerParameter::HandlerParameter(Engine::Value callback,
                                                const Engine::MethodInfo* method,
                                                Engine::DynamicDelegate wrapHandler)
    : _callback(std::move(callback))
    , _method(method)
    , _wrapHandler(std::move(wrapHandler)) {}

GlobalEvent::HandlerParameter::HandlerParameter(const void* container,
                                                const Engine::MethodInfo& method,
                                                const Engine::TypeInfo& containerType, void* self)
    : _container(container)
    , _method(&method)
    , _wrapHandler(MakeHandlerDelegate(method, containerType, self)) {}

void GlobalEvent::HandlerParameter::Remove() {
    _isRemoved = true;
    _container = nullptr;
    _callback = Engine::Value();
    _method = nullptr;
}

Engine::DynamicDelegate GlobalEvent::HandlerParameter::MakeHandlerDelegate(
    const Engine::MethodInfo& method, const Engine::TypeInfo& containerType, void* self) {
    // The method is described on the class that declares it; bind it on the object as that class.
    return method.BindDynamic(containerType.Upcast(self, method.DeclaringType()));
}

} // namespace Quelmar
