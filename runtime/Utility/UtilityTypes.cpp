#include "runtime/Utility/UtilityTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/QuelObject.h"
#include "runtime/Utility/SceneObjectPool.h"
#include "runtime/Utility/TweenLoopType.h"
#include "runtime/Utility/TweenMotionType.h"

namespace Quelmar {

void RegisterUtilityTypes(Engine::TypeRegistry& registry) {
    registry.Register<TweenLoopType>("Quelmar", "Quelmar.TweenLoopType",
                                     [](Engine::TypeBuilder<TweenLoopType>& t) {
                                         t.Member("Once", TweenLoopType::Once);
                                         t.Member("Loop", TweenLoopType::Loop);
                                         t.Member("PingPong", TweenLoopType::PingPong);
                                     });
    registry.Register<TweenMotionType>("Quelmar", "Quelmar.TweenMotionType",
                                       [](Engine::TypeBuilder<TweenMotionType>& t) {
                                           t.Member("Linear", TweenMotionType::Linear);
                                           t.Member("Sin", TweenMotionType::Sin);
                                           t.Member("Cos", TweenMotionType::Cos);
                                       });
    registry.Register<QuelObject>("Quelmar", "Quelmar.QuelObject");
    registry.Register<SceneObjectPool>("Quelmar", "Quelmar.SceneObjectPool");
}

} // namespace Quelmar
