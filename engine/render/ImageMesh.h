#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/DrawTarget.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Engine {

/// Triangles in target pixels, with texture coordinates (0..1) and a tint per corner.
struct ImageMesh {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
};

/// A source part stretched over a destination, both in pixels (source: texture pixels).
struct ImagePiece {
    Rect source;
    Rect dest;
};

/// The largest rectangle of the aspect `width / height` centred in `dest` (`dest` itself for an
/// empty aspect), as a picture that keeps its proportions is placed.
Rect FitAspect(const Rect& dest, float width, float height);

/// The nine pieces of a sliced picture: the corners of `source` kept at `border` (left, bottom,
/// right, top, in source pixels) times `borderScale` target pixels, the edges stretched one way
/// and the middle both. Borders wider than `dest` shrink in proportion, so opposite corners meet.
/// Empty pieces are left out.
std::vector<ImagePiece> SlicedPieces(const Rect& source, const Rect& dest, Vector4 border,
                                     float borderScale);

/// The piece of a linearly filled picture (Horizontal from the left, origin 0, or the right,
/// origin 1; Vertical from the bottom, 0, or the top, 1) covering `amount` of it.
ImagePiece LinearFillPiece(Image::FillMethod method, int origin, float amount, const Rect& source,
                           const Rect& dest);

/// The triangles of a radially filled picture: the wedge swept from the origin (Radial90: the
/// corner bottom-left 0, top-left 1, top-right 2, bottom-right 3; Radial180: the edge bottom 0,
/// left 1, top 2, right 3; Radial360: starting at the bottom 0, right 1, top 2, left 3) over
/// `amount` of its full turn, clockwise or not, cut to `dest`. Texture coordinates map `dest` onto
/// `uv` (0..1 of the texture). Empty when `amount` is 0.
ImageMesh RadialFillMesh(Image::FillMethod method, int origin, bool clockwise, float amount,
                         const Rect& dest, const Rect& uv, const Color& tint);

} // namespace Engine
