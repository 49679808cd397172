/*
 * Works out the value a tween has at a given point between two ends, and describes the value
 * tweens to the type system and the component catalogue. A vector from-to tween packs its ends
 * into a path with `PathBetween`, and `Evaluate` then follows a straight, sine or cosine course
 * according to the path's motion. The up-down vector tweens blend in a straight line, and Euler
 * angles are blended by way of quaternions. Each tween's `Describe` names its base and adds a
 * catalogue entry; the fields are described by the bases.
 */
#include "components/CommonPack/Tweens/TweenCatalogue.h"
#include "components/CommonPack/Tweens/TweenColor.h"
#include "components/CommonPack/Tweens/TweenMotionDefinition.h"
#include "components/CommonPack/Tweens/TweenQuaternion.h"
#include "components/CommonPack/Tweens/TweenVector.h"
#include "components/CommonPack/Tweens/TweensDescribe.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/TweenHelper.h"

namespace Quelmar::Components {

namespace {

// The leading line breaks set the note apart as its own paragraph, since both quaternion tweens
// append it directly to their description.
constexpr const char* QUATERNION_NOTE_STR =
    "\n\nNote: works with the euler angles and converts them into a quaternion";

} // namespace

std::pair<std::string, std::string> TweenMotionDefinition::GetInfo() const {
    // There is no `default` case, so a compiler that checks enum switches can warn when a new
    // motion is left out.
    switch (Motion) {
    case TweenMotionType::Linear:
        return {"MotionType", "Linear"};
    case TweenMotionType::Sin:
        return {"MotionType", "Sin"};
    case TweenMotionType::Cos:
        return {"MotionType", "Cos"};
    }
    // Reached when the number held in `Motion` matches no enumerator. If 7 had none, the label
    // would be "MotionType" with "7", so an odd value stays visible instead of failing.
    return {"MotionType", std::to_string(static_cast<int>(Motion))};
}

void TweenMotionDefinition::Describe(Engine::TypeBuilder<TweenMotionDefinition>& t) {
    t.Implements<IWrapperData>();
    t.Field("Motion", &TweenMotionDefinition::Motion);
    t.Field("Amplitude", &TweenMotionDefinition::Amplitude);
    t.Field("Peaks", &TweenMotionDefinition::Peaks);
    t.Field("AxisFluctuation", &TweenMotionDefinition::AxisFluctuation);
}

// Blends rotations, not the three angles one by one: both ends become quaternions, and the blend
// is turned back into angles. The same rotation can be written with different angles, so the
// result may not lie numerically between `from` and `to`, and callers should not compare it with
// them component by component.
Engine::Vector3 TweenEulerLerp(const Engine::Vector3& from, const Engine::Vector3& to, float t) {
    return Engine::Quaternion::Lerp(Engine::Quaternion::Euler(from), Engine::Quaternion::Euler(to),
                                    t)
        .EulerAngles();
}

// `PathBetween` supplies the motion settings along with the two ends. `Evaluate` reads nothing but
// its arguments, so one path can be evaluated for many values of `t`.
Engine::Vector2 TweenVector2FromTo::Tween(Engine::Vector2 from, Engine::Vector2 to, float t) {
    return Evaluate(PathBetween(from, to), t);
}

Engine::Vector2 TweenVector2FromTo::Evaluate(const TweenFromToPath<Engine::Vector2>& path,
                                             float t) {
    switch (path.motion) {
    case TweenMotionType::Linear:
        // Amplitude and peaks play no part in this case. With x going from 2 to 10, a `t` of 0.25
        // gives 2 + (10 - 2) * 0.25 = 4.
        return Engine::Vector2::Lerp(path.from, path.to, t);
    case TweenMotionType::Sin:
        return TweenHelper::Sinusoidal(path.from, path.to, path.amplitude, path.peaks, t);
    case TweenMotionType::Cos:
        return TweenHelper::Cosinusoidal(path.from, path.to, path.amplitude, path.peaks, t);
    }
    // A motion outside the three cases gives a default vector, not `from` or `to`. A new motion
    // type therefore needs a case here and in the `Vector3` version.
    return Engine::Vector2{};
}

// The up-down base describes no motion parameter, so there is no course to choose and no path to
// build.
Engine::Vector2 TweenVector2UpDown::Tween(Engine::Vector2 from, Engine::Vector2 to, float t) {
    return Engine::Vector2::Lerp(from, to, t);
}

Engine::Vector3 TweenVector3FromTo::Tween(Engine::Vector3 from, Engine::Vector3 to, float t) {
    return Evaluate(PathBetween(from, to), t);
}

Engine::Vector3 TweenVector3FromTo::Evaluate(const TweenFromToPath<Engine::Vector3>& path,
                                             float t) {
    switch (path.motion) {
    case TweenMotionType::Linear:
        return Engine::Vector3::Lerp(path.from, path.to, t);
    case TweenMotionType::Sin:
        // The 3D helper also takes the path's axis, which the 2D one does without: a line in a
        // plane has one perpendicular direction, give or take its sign, while a line in space has
        // endlessly many.
        return TweenHelper::Sinusoidal(path.from, path.to, path.axis, path.amplitude, path.peaks,
                                       t);
    case TweenMotionType::Cos:
        return TweenHelper::Cosinusoidal(path.from, path.to, path.axis, path.amplitude, path.peaks,
                                         t);
    }
    return Engine::Vector3{};
}

Engine::Vector3 TweenVector3UpDown::Tween(Engine::Vector3 from, Engine::Vector3 to, float t) {
    return Engine::Vector3::Lerp(from, to, t);
}

void TweenColorFromTo::Describe(Engine::TypeBuilder<TweenColorFromTo>& t) {
    t.Base<TweenFromToAbstract<Engine::Color>>();
    Catalogue(t, TWEENS_COLOR_FOLDER, "TweenColorFromTo",
              "An component for changing the color values within the specified limits");
}

void TweenColorUpDown::Describe(Engine::TypeBuilder<TweenColorUpDown>& t) {
    t.Base<TweenUpDownAbstract<Engine::Color>>();
    Catalogue(t, TWEENS_COLOR_FOLDER, "TweenColorUpDown",
              "An component for changing the color values within the specified limits with a "
              "peak value");
}

void TweenQuaternionFromTo::Describe(Engine::TypeBuilder<TweenQuaternionFromTo>& t) {
    // The base is over `Vector3` because the ends are given as Euler angles. It has to name an
    // instantiation that is registered.
    t.Base<TweenFromToAbstract<Engine::Vector3>>();
    // The first literal is wrapped in `std::string` because `+` cannot join two C strings.
    Catalogue(t, TWEENS_QUATERNION_FOLDER, "TweenQuaternionFromTo",
              (std::string("An component for changing the quaternion values within the specified "
                           "limits.") +
               QUATERNION_NOTE_STR));
}

void TweenQuaternionUpDown::Describe(Engine::TypeBuilder<TweenQuaternionUpDown>& t) {
    t.Base<TweenUpDownAbstract<Engine::Vector3>>();
    Catalogue(t, TWEENS_QUATERNION_FOLDER, "TweenQuaternionUpDown",
              (std::string("An component for changing the quaternion values within the specified "
                           "limits with a peak value.") +
               QUATERNION_NOTE_STR));
}

void TweenVector2FromTo::Describe(Engine::TypeBuilder<TweenVector2FromTo>& t) {
    // Going through the vector base brings in the motion fields as well as the from-to ones; the
    // color and quaternion tweens skip that level.
    t.Base<TweenVectorFromToAbstract<Engine::Vector2>>();
    Catalogue(t, TWEENS_VECTOR_FOLDER, "TweenVector2FromTo",
              "An component for changing the 2D vector values within the specified limits");
}

void TweenVector2UpDown::Describe(Engine::TypeBuilder<TweenVector2UpDown>& t) {
    t.Base<TweenUpDownAbstract<Engine::Vector2>>();
    Catalogue(t, TWEENS_VECTOR_FOLDER, "TweenVector2UpDown",
              "An component for changing the 2D vector values within the specified limits with a "
              "peak value");
}

void TweenVector3FromTo::Describe(Engine::TypeBuilder<TweenVector3FromTo>& t) {
    t.Base<TweenVectorFromToAbstract<Engine::Vector3>>();
    Catalogue(t, TWEENS_VECTOR_FOLDER, "TweenVector3FromTo",
              "An component for changing the 3D vector values within the specified limits");
}

void TweenVector3UpDown::Describe(Engine::TypeBuilder<TweenVector3UpDown>& t) {
    t.Base<TweenUpDownAbstract<Engine::Vector3>>();
    Catalogue(t, TWEENS_VECTOR_FOLDER, "TweenVector3UpDown",
              "An component for changing the 3D vector values within the specified limits with a "
              "peak value");
}

} // namespace Quelmar::Components
