#pragma once

namespace Engine {

class DrawTarget;

/// Draws every enabled root canvas of the open scenes over what `target` holds.
///
/// Order: by canvas `sortingOrder` (a nested canvas sorts by its own), then the canvas enabled
/// later, then hierarchy order (a child over its parent, a later sibling over an earlier one).
/// Only active objects and enabled graphics draw, each over its `RectTransform`'s screen
/// rectangle (`RectTransformUtility::ScreenRectangle`: scale factor and a camera canvas's origin
/// applied); a zero or negative rectangle draws nothing.
///
/// - `Image`: without a sprite a plain colour rectangle; Simple stretches the sprite's rectangle
///   (kept in proportion with `preserveAspect`); Sliced keeps the sprite's border unscaled (times
///   the canvas scale factor) and stretches edges and middle; Filled shows `FillAmount` of it,
///   Horizontal / Vertical from `fillOrigin`, Radial90/180/360 as a wedge from `fillOrigin`
///   turning by `fillClockwise` (see ImageMesh.h). A sprite rectangle reaching outside its
///   texture is cut to it.
/// - `RawImage`: the `uvRect` part of its texture; without one a plain colour rectangle.
/// - `Text`, `TextMeshLabel`: through TextDrawer.h (SDL_ttf, DejaVu Sans by default), at the
///   font size times the canvas scale, wrapping per `horizontalOverflow` / `enableWordWrapping`,
///   best fit / auto-size between their minimum and maximum.
/// - A `ScrollRect` or `PagedScrollList` clips what lies below it to its own rectangle.
/// - Colour: the graphic's colour times its material's main colour, its alpha times the
///   `CanvasGroup` alphas above it. The material is the one of a `Renderer` on the graphic's
///   object (its own copy once made, else the shared one); its float "_EffectAmount" above 0 draws
///   greyed (`TextureLook::Greyed`, the tint desaturated too).
/// - A sprite whose texture is gone, or a font that does not open, draws a magenta rectangle,
///   with one warning per asset.
void DrawCanvases(DrawTarget& target);

} // namespace Engine
