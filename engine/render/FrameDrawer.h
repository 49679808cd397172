#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace Engine {

class Camera;
class DrawTarget;
class ParticleSystem;
class Renderer;
class SpriteRenderer;

/// Draws what the player sees into a drawing target of the screen's size: every enabled camera
/// in depth order, each clearing as it is set and drawing its visible renderers, then every root
/// canvas by sorting order (`DrawCanvases`). Drawing is asked for, never needed for the logic to
/// run: a headless run draws only when a picture is wanted. Main thread only.
///
/// A camera clears its pixel rectangle with its background colour, then draws the renderers on
/// active objects whose layer is in its culling mask: by sorting layer (the content's order of
/// sorting-layer names), then sorting order, then distance (farthest first), ties in hierarchy
/// order; after them the live particles of the enabled particle systems on active objects in
/// its culling mask, in hierarchy order. Cameras with a target texture draw first, into that
/// texture, so the screen's cameras see it in the same frame.
class FrameDrawer {
public:
    /// World units per sprite pixel are 1 / this: sprites carry no pixels-per-unit of their own.
    static constexpr float SPRITE_PIXELS_PER_UNIT = 100.0f;

    /// Debugging aid: mesh renderers (which have no mesh data) outline their bounds on the
    /// screen; off, they draw nothing.
    bool drawMeshBounds = false;

    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    /// Draws the current frame of the open scenes into `target`.
    void Draw(DrawTarget& target);

private:
    // The drawing of one camera with a target texture, kept across frames (made again when the
    // texture's size changes).
    struct TextureTarget {
        Ref<Texture2D> texture;
        std::unique_ptr<DrawTarget> target;
    };

    // What the cameras may draw: the renderers and the enabled particle systems on active
    // objects of the open scenes, each in hierarchy order.
    struct SceneDrawables {
        std::vector<Renderer*> renderers;
        std::vector<ParticleSystem*> particleSystems;
    };

    void DrawCamera(Camera& camera, const SceneDrawables& drawables, DrawTarget& target);
    void DrawIntoTexture(Camera& camera, const SceneDrawables& drawables, Texture2D& texture);
    void DrawSprite(const Camera& camera, SpriteRenderer& renderer, DrawTarget& target);
    void DrawParticles(const Camera& camera, const ParticleSystem& system, DrawTarget& target);
    void DrawMissing(const Camera& camera, const Renderer& renderer, DrawTarget& target);
    // Logs what is missing the first time `renderer` misses something.
    void WarnOnce(const Renderer& renderer, const char* what);

    std::vector<Ref<const Renderer>> _warned;
    std::vector<TextureTarget> _textureTargets;
};

} // namespace Engine
