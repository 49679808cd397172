#include "app/Core/Utils/UtilsTypes.h"

#include "app/Core/Utils/ESUpDownHelper.h"
#include "app/Core/Utils/MinMax.h"
#include "app/Core/Utils/StoredLink.h"
#include "app/Core/Utils/TransformExtension.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace Quelmar {

void RegisterUtilsTypes(Engine::TypeRegistry& registry) {
    // Each part of the helpers adds its Register...Types call here as it lands.
    registry.Register<MinMax>("Game", "Quelmar.MinMax");
    registry.Register<BundleRelativeLink>("Game", "Quelmar.BundleRelativeLink");
    registry.Register<ResourceLink>("Game", "Quelmar.ResourceLink");
    registry.Register<TransformChildLink>("Game", "Quelmar.TransformChildLink");
    registry.Register<TransformCoordinate>("Game", "Quelmar.TransformCoordinate",
                                           [](Engine::TypeBuilder<TransformCoordinate>& t) {
                                               t.Member("X", TransformCoordinate::X);
                                               t.Member("Y", TransformCoordinate::Y);
                                               t.Member("Z", TransformCoordinate::Z);
                                           });
    registry.Register<ESUpDownHelper>("Game", "Quelmar.ESUpDownHelper");
}

} // namespace Quelmar
