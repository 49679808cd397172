#include "runtime/Utility/UtilityTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar {

void RegisterUtilityTypes(Engine::TypeRegistry& registry) {
    registry.Register<QuelObject>("Quelmar", "Quelmar.QuelObject");
}

} // namespace Quelmar
