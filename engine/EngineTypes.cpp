/*
 * Fills the two tables that the engine's data loading depends on: type descriptions in a
 * TypeRegistry and asset loaders in an AssetLoaders. The value structs, enums and component bases
 * are described right here, each by a small function that ties stored names to C++ members. After
 * them, the per-folder functions add their own types to the same registry. The two entry points
 * share no state, and each writes only to the table it is given.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/audio/AudioTypes.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/input/InputTypes.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Keyframe.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

// Shared types come first and the folder calls last, so a folder's types can refer to anything
// described here. A struct used by several folders belongs in this part, not in one of theirs.
void RegisterEngineTypes(TypeRegistry& registry) {
    // The string is the stored type name and the function lists the fields. A member that is not
    // listed is unknown to the registry, so a field added to the struct also needs a line here.
    registry.Register<Vector2>(ENGINE_LIBRARY, "Engine.Vector2", [](TypeBuilder<Vector2>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("x", &Vector2::x);
        t.Field("y", &Vector2::y);
    });
    registry.Register<Vector3>(ENGINE_LIBRARY, "Engine.Vector3", [](TypeBuilder<Vector3>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("x", &Vector3::x);
        t.Field("y", &Vector3::y);
        t.Field("z", &Vector3::z);
    });
    registry.Register<Vector4>(ENGINE_LIBRARY, "Engine.Vector4", [](TypeBuilder<Vector4>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("x", &Vector4::x);
        t.Field("y", &Vector4::y);
        t.Field("z", &Vector4::z);
        t.Field("w", &Vector4::w);
    });
    registry.Register<Quaternion>(ENGINE_LIBRARY, "Engine.Quaternion",
                                  [](TypeBuilder<Quaternion>& t) {
                                      t.SetKind(TypeKind::Struct);
                                      t.Field("x", &Quaternion::x);
                                      t.Field("y", &Quaternion::y);
                                      t.Field("z", &Quaternion::z);
                                      t.Field("w", &Quaternion::w);
                                  });
    registry.Register<Color>(ENGINE_LIBRARY, "Engine.Color", [](TypeBuilder<Color>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("r", &Color::r);
        t.Field("g", &Color::g);
        t.Field("b", &Color::b);
        t.Field("a", &Color::a);
    });
    // The element of an animation curve's JSON form (engine/math/README.md).
    registry.Register<Keyframe>(ENGINE_LIBRARY, "Engine.Keyframe", [](TypeBuilder<Keyframe>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("time", &Keyframe::Time);
        t.Field("value", &Keyframe::Value);
        t.Field("inTangent", &Keyframe::InTangent);
        t.Field("outTangent", &Keyframe::OutTangent);
    });
    // Uses the same four keys as Color, so the keys alone do not tell the two apart; the declared
    // type of the field has to.
    registry.Register<Color32>(ENGINE_LIBRARY, "Engine.Color32", [](TypeBuilder<Color32>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("r", &Color32::r);
        t.Field("g", &Color32::g);
        t.Field("b", &Color32::b);
        t.Field("a", &Color32::a);
    });
    // The 2D physics settings that component parameters store.
    registry.Register<ForceMode2D>(ENGINE_LIBRARY, "Engine.ForceMode2D",
                                   [](TypeBuilder<ForceMode2D>& t) {
                                       t.Member("Force", ForceMode2D::Force);
                                       t.Member("Impulse", ForceMode2D::Impulse);
                                   });
    registry.Register<RigidbodyType2D>(ENGINE_LIBRARY, "Engine.RigidbodyType2D",
                                       [](TypeBuilder<RigidbodyType2D>& t) {
                                           t.Member("Dynamic", RigidbodyType2D::Dynamic);
                                           t.Member("Kinematic", RigidbodyType2D::Kinematic);
                                           t.Member("Static", RigidbodyType2D::Static);
                                       });
    // The component bases and value structs that several folders' components store.
    registry.Register<Component>(ENGINE_LIBRARY, "Engine.Component", nullptr);
    registry.Register<Behaviour>(ENGINE_LIBRARY, "Engine.Behaviour",
                                 [](TypeBuilder<Behaviour>& t) { t.Base<Component>(); });
    registry.Register<Rect>(ENGINE_LIBRARY, "Engine.Rect", [](TypeBuilder<Rect>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("x", &Rect::X);
        t.Field("y", &Rect::Y);
        t.Field("width", &Rect::Width);
        t.Field("height", &Rect::Height);
    });
    registry.Register<Bounds>(ENGINE_LIBRARY, "Engine.Bounds", [](TypeBuilder<Bounds>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("center", &Bounds::Center);
        t.Field("extents", &Bounds::Extents);
    });
    // These calls must stay below the shared bases and structs, since the folders' components
    // build on them.
    RegisterInputTypes(registry);
    RegisterUiTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterTimelineTypes(registry);
}

// Independent of RegisterEngineTypes, and the folders differ: input, UI and physics add types but
// have no loader call here. A folder that gains an asset kind needs its call added to this list.
void RegisterEngineAssetKinds(AssetLoaders& loaders) {
    RegisterAnimationLoaders(loaders);
    RegisterAudioLoaders(loaders);
    RegisterBundleLoader(loaders);
    RegisterMaterialLoader(loaders);
    RegisterTimelineLoaders(loaders);
    RegisterTemplateLoader(loaders);
}

} // namespace Engine
