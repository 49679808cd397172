/*
 * Enters the utility enums and object classes in the type registry it is given, all under the same
 * library name. Values of these types can be resolved to a type name, and enum values to a
 * constant's name, only through a registry that this function has filled.
 */
#include "runtime/Utility/UtilityTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"
#include "runtime/Utility/QuelObject.h"
#include "runtime/Utility/SceneObjectPool.h"
#include "runtime/Utility/TweenLoopType.h"
#include "runtime/Utility/TweenMotionType.h"

namespace Quelmar {

void RegisterUtilityTypes(Engine::TypeRegistry& registry) {
    registry.Register<TweenLoopType>(COMPONENTS_LIBRARY_STR, "Quelmar.TweenLoopType",
                                     [](Engine::TypeBuilder<TweenLoopType>& t) {
                                         // The text is the name a lookup by value returns, so a
                                         // constant added to the enum needs its own line here.
                                         t.Member("Once", TweenLoopType::Once);
                                         t.Member("Loop", TweenLoopType::Loop);
                                         t.Member("PingPong", TweenLoopType::PingPong);
                                     });
    registry.Register<TweenMotionType>(COMPONENTS_LIBRARY_STR, "Quelmar.TweenMotionType",
                                       [](Engine::TypeBuilder<TweenMotionType>& t) {
                                           t.Member("Linear", TweenMotionType::Linear);
                                           t.Member("Sin", TweenMotionType::Sin);
                                           t.Member("Cos", TweenMotionType::Cos);
                                       });
    registry.Register<QuelObject>(COMPONENTS_LIBRARY_STR);
    // No name or describing function is passed, unlike for the enums, which cannot hold static
    // members: the class declares STORED_NAME and Describe itself.
    registry.Register<SceneObjectPool>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar
