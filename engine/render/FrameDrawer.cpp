#include "engine/render/FrameDrawer.h"

#include "engine/assets/Material.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/names/ContentNames.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

namespace {

struct Visible {
    Renderer* renderer;
    int sortingLayer;
    float distance;
};

// Templates over the drawer's list type, which is private to it.
template <class Drawables>
void CollectDrawables(SceneObject& object, Drawables& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (Renderer* renderer : object.GetComponents<Renderer>()) {
        out.renderers.push_back(renderer);
    }
    for (ParticleSystem* system : object.GetComponents<ParticleSystem>()) {
        if (system->IsEnabled()) {
            out.particleSystems.push_back(system);
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        CollectDrawables(child->GetSceneObject(), out);
    }
}

// Renderers and enabled particle systems on active objects of the open scenes, in hierarchy
// order.
template <class Drawables>
Drawables OpenDrawables() {
    Drawables drawables;
    World* world = World::Current();
    if (world == nullptr) {
        return drawables;
    }
    SceneManager& scenes = world->Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (Scene* scene = scenes.GetScene(i)) {
            for (SceneObject* root : scene->GetRootGameObjects()) {
                CollectDrawables(*root, drawables);
            }
        }
    }
    return drawables;
}

bool InCullingMask(const Camera& camera, const SceneObject& object) {
    const int layer = object.GetLayer();
    return layer >= 0 && layer <= 31 && (camera.cullingMask & (std::int32_t{1} << layer)) != 0;
}

// The draw-order position of a sorting layer; an unknown name draws with "Default".
int SortingLayerRank(const std::string& name) {
    const ContentNames* names = ContentNames::TryCurrent();
    if (names == nullptr) {
        return 0;
    }
    const int index = names->SortingLayerIndex(name);
    return index >= 0 ? index : names->SortingLayerIndex("Default");
}

// How far a renderer lies from the camera: along the view for an orthographic camera (every
// point of a plane facing it is equally far), from the camera's position for a perspective one.
float DistanceFrom(const Camera& camera, const Renderer& renderer) {
    const Transform& view = camera.GetSceneObject().GetTransform();
    const Vector3 offset = renderer.GetBounds().Center - view.Position();
    return camera.orthographic ? Vector3::Dot(offset, view.Forward()) : offset.Magnitude();
}

std::vector<Visible> VisibleRenderers(const Camera& camera,
                                      const std::vector<Renderer*>& renderers) {
    std::vector<Visible> visible;
    for (Renderer* renderer : renderers) {
        if (!InCullingMask(camera, renderer->GetSceneObject())) {
            continue;
        }
        visible.push_back(Visible{renderer, SortingLayerRank(renderer->sortingLayerName),
                                  DistanceFrom(camera, *renderer)});
    }
    std::stable_sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
        if (a.sortingLayer != b.sortingLayer) {
            return a.sortingLayer < b.sortingLayer;
        }
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        return a.distance > b.distance;
    });
    return visible;
}

// The screen point of `world` in target pixels, or none outside the camera's clip planes.
std::optional<Vector2> Project(const Camera& camera, const Vector3& world, Vector2 scale) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    if (!(screen.z >= camera.nearClipPlane && screen.z <= camera.farClipPlane)) {
        return std::nullopt;
    }
    return Vector2{screen.x * scale.x, screen.y * scale.y};
}

// Target pixels per camera screen pixel (1 when the target has the camera's screen size).
Vector2 TargetScale(const Camera& camera, const DrawTarget& target) {
    const Vector2 screen = camera.ScreenSize();
    return {screen.x > 0.0f ? static_cast<float>(target.Width()) / screen.x : 1.0f,
            screen.y > 0.0f ? static_cast<float>(target.Height()) / screen.y : 1.0f};
}

// The screen rectangle around the renderer's world bounds, or none when a corner leaves the
// camera's clip planes.
std::optional<Rect> ProjectBounds(const Camera& camera, const Renderer& renderer, Vector2 scale) {
    const Bounds bounds = renderer.GetBounds();
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const std::optional<Vector2> point =
            Project(camera,
                    {(corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                     (corner & 4) != 0 ? max.z : min.z},
                    scale);
        if (!point) {
            return std::nullopt;
        }
        xMin = corner == 0 ? point->x : std::min(xMin, point->x);
        yMin = corner == 0 ? point->y : std::min(yMin, point->y);
        xMax = corner == 0 ? point->x : std::max(xMax, point->x);
        yMax = corner == 0 ? point->y : std::max(yMax, point->y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.GetName();
    for (const Transform* parent = object.GetTransform().GetParent(); parent != nullptr;
         parent = parent->GetParent()) {
        path = parent->GetSceneObject().GetName() + "/" + path;
    }
    return path;
}

// The material a renderer draws with: its own copy once made, else the shared one.
const Material* DrawnMaterial(Renderer& renderer) {
    return renderer.HasMaterialInstances() ? renderer.GetMaterial() : renderer.GetSharedMaterial();
}

} // namespace

FrameDrawer::FrameDrawer() = default;
FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::Draw(DrawTarget& target) {
    std::erase_if(_warned, [](const Ref<const Renderer>& renderer) { return !renderer; });
    std::erase_if(_textureTargets, [](const TextureTarget& kept) { return !kept.texture; });

    std::vector<Camera*> cameras = Camera::AllCameras();
    // Texture cameras first, so the screen's cameras show what they drew this frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture.Get() != nullptr;
        const bool bTexture = b->targetTexture.Get() != nullptr;
        return aTexture != bTexture ? aTexture : a->depth < b->depth;
    });

    const SceneDrawables drawables = OpenDrawables<SceneDrawables>();
    target.Clear(Color(0.0f, 0.0f, 0.0f, 1.0f));
    for (Camera* camera : cameras) {
        if (Texture2D* texture = camera->targetTexture.Get()) {
            DrawIntoTexture(*camera, drawables, *texture);
        } else {
            DrawCamera(*camera, drawables, target);
        }
    }
    DrawCanvases(target);
    target.ForgetDeadTextures();
}

void FrameDrawer::DrawIntoTexture(Camera& camera, const SceneDrawables& drawables,
                                  Texture2D& texture) {
    auto kept = std::find_if(_textureTargets.begin(), _textureTargets.end(),
                             [&](const TextureTarget& t) { return t.texture.Get() == &texture; });
    if (kept == _textureTargets.end()) {
        kept = _textureTargets.insert(_textureTargets.end(), TextureTarget{&texture, nullptr});
    }
    if (kept->target == nullptr || kept->target->Width() != texture.GetWidth() ||
        kept->target->Height() != texture.GetHeight()) {
        kept->target = std::make_unique<DrawTarget>(texture.GetWidth(), texture.GetHeight());
    }
    DrawTarget& target = *kept->target;
    DrawCamera(camera, drawables, target);
    target.ForgetDeadTextures();

    target.CopyInto(texture);
}

void FrameDrawer::DrawCamera(Camera& camera, const SceneDrawables& drawables, DrawTarget& target) {
    const Vector2 scale = TargetScale(camera, target);
    const Rect pixels = camera.PixelRect();
    const Rect area{pixels.X * scale.x, pixels.Y * scale.y, pixels.Width * scale.x,
                    pixels.Height * scale.y};
    if (!(area.Width > 0.0f && area.Height > 0.0f)) {
        return;
    }
    target.PushClip(area);
    target.Clear(camera.backgroundColor);
    for (const Visible& visible : VisibleRenderers(camera, drawables.renderers)) {
        Renderer& renderer = *visible.renderer;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
            DrawSprite(camera, *sprite, target);
        } else if (dynamic_cast<MeshRenderer*>(&renderer) != nullptr && drawMeshBounds) {
            if (const std::optional<Rect> box = ProjectBounds(camera, renderer, scale)) {
                target.OutlineRect(*box, Color::Yellow);
            }
        }
    }
    // Particle systems are no renderers: they have no sorting layer or order of their own, so
    // they draw over what the renderers drew.
    for (const ParticleSystem* system : drawables.particleSystems) {
        if (InCullingMask(camera, system->GetSceneObject())) {
            DrawParticles(camera, *system, target);
        }
    }
    target.PopClip();
}

void FrameDrawer::DrawSprite(const Camera& camera, SpriteRenderer& renderer, DrawTarget& target) {
    const Sprite* sprite = renderer.GetSprite();
    if (sprite == nullptr) {
        WarnOnce(renderer, "has no sprite");
        DrawMissing(camera, renderer, target);
        return;
    }
    const Texture2D* texture = sprite->GetTexture();
    if (texture == nullptr) {
        WarnOnce(renderer, "has a sprite without its texture");
        DrawMissing(camera, renderer, target);
        return;
    }
    const Rect& rect = sprite->GetRect();
    if (!(rect.Width > 0.0f && rect.Height > 0.0f)) {
        return;
    }
    // What of the rectangle lies inside the texture; the quad shrinks by the same share.
    const Rect shown =
        Rect::MinMaxRect(std::max(rect.XMin(), 0.0f), std::max(rect.YMin(), 0.0f),
                         std::min(rect.XMax(), static_cast<float>(texture->GetWidth())),
                         std::min(rect.YMax(), static_cast<float>(texture->GetHeight())));
    if (!(shown.Width > 0.0f && shown.Height > 0.0f)) {
        return;
    }

    // Local corners in world units, the pivot (a fraction of the full rectangle) at the origin.
    const Vector2 pivot{rect.X + sprite->GetPivot().x * rect.Width,
                        rect.Y + sprite->GetPivot().y * rect.Height};
    const float unit = 1.0f / SPRITE_PIXELS_PER_UNIT;
    const float x0 = (shown.XMin() - pivot.x) * unit;
    const float x1 = (shown.XMax() - pivot.x) * unit;
    const float y0 = (shown.YMin() - pivot.y) * unit;
    const float y1 = (shown.YMax() - pivot.y) * unit;
    const float u0 = shown.XMin() / static_cast<float>(texture->GetWidth());
    const float u1 = shown.XMax() / static_cast<float>(texture->GetWidth());
    const float v0 = shown.YMin() / static_cast<float>(texture->GetHeight());
    const float v1 = shown.YMax() / static_cast<float>(texture->GetHeight());

    Color tint = renderer.GetColor();
    if (const Material* material = DrawnMaterial(renderer)) {
        tint = tint * material->GetColor();
    }

    const Transform& transform = renderer.GetSceneObject().GetTransform();
    const Vector2 scale = TargetScale(camera, target);
    const std::array<Vector3, 4> local{Vector3{x0, y0, 0.0f}, Vector3{x1, y0, 0.0f},
                                       Vector3{x1, y1, 0.0f}, Vector3{x0, y1, 0.0f}};
    const std::array<Vector2, 4> uv{Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1},
                                    Vector2{u0, v1}};
    std::array<DrawVertex, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::optional<Vector2> point =
            Project(camera, transform.TransformPoint(local[i]), scale);
        if (!point) {
            return; // part of the quad lies behind the camera or beyond its far plane
        }
        corners[i] = DrawVertex{*point, uv[i], tint};
    }
    // A sprite that faces the camera square lands as an upright rectangle: copied whole, it is
    // exact and cheaper than two triangles, whose texture mapping SDL's rasteriser splits.
    constexpr float kSamePixel = 0.01f;
    const Vector2 low = corners[0].position;
    const Vector2 high = corners[2].position;
    if (std::abs(corners[1].position.y - low.y) < kSamePixel &&
        std::abs(corners[3].position.x - low.x) < kSamePixel &&
        std::abs(corners[1].position.x - high.x) < kSamePixel &&
        std::abs(corners[3].position.y - high.y) < kSamePixel && high.x > low.x && high.y > low.y) {
        target.DrawTexture(*texture, shown, Rect::MinMaxRect(low.x, low.y, high.x, high.y), tint);
        return;
    }
    const int indices[] = {0, 1, 2, 0, 2, 3};
    target.DrawTriangles(texture, corners, indices);
}

void FrameDrawer::DrawParticles(const Camera& camera, const ParticleSystem& system,
                                DrawTarget& target) {
    const Sprite* sprite = system.sprite.Get();
    const Texture2D* texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    const Transform& view = camera.GetSceneObject().GetTransform();
    const Vector3 right = view.Right();
    const Vector3 up = view.Up();
    const Vector2 scale = TargetScale(camera, target);
    for (const Particle& particle : system.Particles()) {
        // A square facing the camera, parallel to its view plane, lands as an upright rectangle
        // through either projection: its lower left and upper right corners span it.
        const Vector3 half = (right + up) * (particle.size * 0.5f);
        const std::optional<Vector2> low = Project(camera, particle.position - half, scale);
        const std::optional<Vector2> high = Project(camera, particle.position + half, scale);
        if (!low || !high || !(high->x > low->x && high->y > low->y)) {
            continue; // behind the camera, beyond its far plane, or too small to cover a point
        }
        const Rect dest = Rect::MinMaxRect(low->x, low->y, high->x, high->y);
        if (texture != nullptr) {
            target.DrawTexture(*texture, sprite->GetRect(), dest, particle.color);
        } else {
            target.FillRect(dest, particle.color);
        }
    }
}

void FrameDrawer::DrawMissing(const Camera& camera, const Renderer& renderer, DrawTarget& target) {
    if (const std::optional<Rect> box =
            ProjectBounds(camera, renderer, TargetScale(camera, target))) {
        target.FillRect(*box, Color::Magenta);
    }
}

void FrameDrawer::WarnOnce(const Renderer& renderer, const char* what) {
    if (std::find(_warned.begin(), _warned.end(), Ref<const Renderer>(&renderer)) !=
        _warned.end()) {
        return;
    }
    _warned.emplace_back(&renderer);
    Debug::LogWarning("The sprite renderer of " + PathOf(renderer.GetSceneObject()) + " " + what +
                      "; it draws as a magenta box");
}

} // namespace Engine
