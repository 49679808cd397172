/*
 * Makes the small utility types known to the reflection registry. The Describe functions list the
 * fields of a type under their names, and RegisterUtilsTypes enters the types under the game
 * library.
 */
#include "app/Core/Utils/UtilsTypes.h"

#include "app/Core/Utils/ESUpDownHelper.h"
#include "app/Core/Utils/MinMax.h"
#include "app/Core/Utils/StoredLink.h"
#include "app/Core/Utils/TransformExtension.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar {

void MinMax::Describe(Engine::TypeBuilder<MinMax>& t) {
    t.SetKind(Engine::TypeKind::Struct);
    t.Field("Min", &MinMax::Min);
    t.Field("Max", &MinMax::Max);
}

template <class Self>
void StoredLink<Self>::Describe(Engine::TypeBuilder<Self>& t) {
    // A pointer to a base member converts implicitly to a pointer to member of the derived class.
    // That turns the base's private _value into the std::string Self::* that a builder of Self can
    // take.
    std::string Self::*value = &StoredLink::_value;
    t.Field("_value", value, Engine::MemberAccess::Private).Serialize();
}

// The template body is in this source file, so other source files can only link against the
// instantiations listed here; a further link type needs its own line.
template void StoredLink<BundleRelativeLink>::Describe(Engine::TypeBuilder<BundleRelativeLink>&);
template void StoredLink<ResourceLink>::Describe(Engine::TypeBuilder<ResourceLink>&);
template void StoredLink<TransformChildLink>::Describe(Engine::TypeBuilder<TransformChildLink>&);

void RegisterUtilsTypes(Engine::TypeRegistry& registry) {
    // Each part of the helpers adds its Register...Types call here as it lands.
    registry.Register<MinMax>(GAME_LIBRARY_STR);
    registry.Register<BundleRelativeLink>(GAME_LIBRARY_STR);
    registry.Register<ResourceLink>(GAME_LIBRARY_STR);
    registry.Register<TransformChildLink>(GAME_LIBRARY_STR);
    // The coordinate type brings its stored name and a describing lambda with the call, where the
    // types around it are registered by type and library alone.
    registry.Register<TransformCoordinate>(GAME_LIBRARY_STR, "Quelmar.TransformCoordinate",
                                           [](Engine::TypeBuilder<TransformCoordinate>& t) {
                                               t.Member("X", TransformCoordinate::X);
                                               t.Member("Y", TransformCoordinate::Y);
                                               t.Member("Z", TransformCoordinate::Z);
                                           });
    registry.Register<ESUpDownHelper>(GAME_LIBRARY_STR);
}

} // namespace Quelmar
