#pragma once

#include "app/Core/Enums/AdsResultEnum.h"
#include "app/Core/Enums/AdsTypeEnum.h"
#include "app/Core/Enums/AndroidPermission.h"
#include "app/Core/Enums/AvailabilityEnum.h"
#include "app/Core/Enums/DialogTypeEnum.h"
#include "app/Core/Enums/FadeTypeEnum.h"
#include "app/Core/Enums/InteractiveTypeEnum.h"
#include "app/Core/Enums/InterludeTypeEnum.h"
#include "app/Core/Enums/PromotionalToolEnum.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Delegate.h"
#include "engine/services/MediaAuthorizationKind.h"

#include <memory>
#include <vector>

// Messages only hold these by handle; the files that make or read one include their headers
// (MessagesTypes.h includes them all, for the constructors that the registry describes).
namespace Engine {
class SceneObject;
class Sprite;
class Stopwatch;
class Texture2D;
class Transform;
class Value;
} // namespace Engine

namespace GameApp {
class Setting;
}

namespace Quelmar {
class LocalizationData;
}

// The types that message fields and constructor parameters carry. Where the catalogue names a
// type of a facility that does not exist yet, the alias stands for the nearest engine type, so
// the message already travels; the alias changes when the facility lands.
namespace GameApp::Messages {

/// A callback without arguments.
using Callback = Engine::Delegate<void()>;
/// A callback with arguments.
template <class... A>
using CallbackOf = Engine::Delegate<void(A...)>;
/// The interface camera: the scene object that carries it (there is no camera type yet).
using CameraRef = Engine::Ref<Engine::SceneObject>;
/// Opaque values of the advertising service.
using ObjectList = std::shared_ptr<std::vector<Engine::Value>>;
/// A localization set ("Localization" asset).
using LocalizationDataRef = Engine::Ref<Quelmar::LocalizationData>;
/// A "Sprite" asset: a picture or a rectangle of one.
using SpriteRef = Engine::Ref<Engine::Sprite>;
using SpriteList = std::shared_ptr<std::vector<SpriteRef>>;
using TextureRef = Engine::Ref<Engine::Texture2D>;
/// A running elapsed-time measurement: started by the sender, stopped and read by the receiver.
using StopwatchRef = std::shared_ptr<Engine::Stopwatch>;
using SceneObjectRef = Engine::Ref<Engine::SceneObject>;
/// The ordered way points of a track.
using TransformList = std::shared_ptr<std::vector<Engine::Ref<Engine::Transform>>>;
/// A vehicle's gameplay data (the content type does not exist yet).
using CarGameplayDataRef = Engine::Ref<Engine::Object>;
using SettingRef = Engine::Ref<::GameApp::Setting>;

} // namespace GameApp::Messages
