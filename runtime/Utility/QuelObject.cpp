/*
 * Resolves a reference lazily: Obj returns the held object while it lives, otherwise asks the
 * current logic controller for the id and records a miss. ToString goes through Obj, so printing a
 * reference can trigger that lookup and change its mutable state. Only the id is described for
 * storage; the held object and the miss flag are runtime state.
 */
#include "runtime/Utility/QuelObject.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/ReflectError.h"
#include "engine/text/Format.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <typeinfo>

namespace Quelmar {

namespace {

// The short class name of `object`: as registered, else the C++ name without its namespaces.
std::string ShortClassName(const Engine::Object& object) {
    if (const Engine::TypeInfo* type = AssemblyHelper::Registry().TypeOf(object)) {
        return type->Name();
    }
    // For "A::B::C" the last "::" is at 4, so the text from 6, "C", is returned.
    std::string name = Engine::CppTypeName(typeid(object));
    std::size_t cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace

Engine::Object* QuelObject::Obj() const {
    if (Engine::Object* object = _obj.Get()) {
        return object;
    }
    // A hit leaves this flag false, which is why a destroyed object gets another lookup.
    if (_objNotFound) {
        return nullptr;
    }
    LogicController* controller = LogicController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    _obj = Engine::Ref<Engine::Object>(controller->GetObject(_id));
    if (!_obj) {
        _objNotFound = true;
    }
    return _obj.Get();
}

std::string QuelObject::ToString() const {
    Engine::Object* object = Obj();
    if (object == nullptr) {
        return Engine::Format("QuelObject: [Name] = {0}, [Type] = {1} ", "Null", "Null");
    }
    return Engine::Format("QuelObject: [Name] = {0}, [Type] = {1} ", object->GetName(),
                          ShortClassName(*object));
}

void QuelObject::Describe(Engine::TypeBuilder<QuelObject>& t) {
    t.SetKind(Engine::TypeKind::Struct);
    t.Field("_id", &QuelObject::_id, Engine::MemberAccess::Private).Serialize();
}

} // namespace Quelmar
