/*
 * Works out the geometry of a picture that is fitted, nine-sliced or partly filled; it draws
 * nothing itself and keeps no state between calls. Fitting, slicing and straight fills stay
 * rectangles, while radial fills become a triangle fan. For the fan, `SweepOf` picks a centre and
 * a signed turn, `BoundaryPoint` finds where the wedge's two edges meet the rectangle, and the
 * corners passed go between them in angular order.
 */
#include "engine/render/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace Engine {

namespace {

constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;

// `fmod` keeps the sign of its input, so a negative remainder is lifted by one turn: -45 becomes
// 315.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped;
}

// Where a ray from `centre` (inside or on the edge of `rect`) at `degrees` leaves the rectangle.
Vector2 BoundaryPoint(Vector2 centre, float degrees, const Rect& rect) {
    float dx = std::cos(degrees * DEGREES);
    float dy = std::sin(degrees * DEGREES);
    // Exact axes, so a ray along an edge stays on it.
    if (std::abs(dx) < 1e-6f) {
        // With the centre on the left edge, a cosine of about -4e-8 at 90 degrees would otherwise
        // make the left wall's distance 0 and pin the point to the centre.
        dx = 0.0f;
    }
    if (std::abs(dy) < 1e-6f) {
        dy = 0.0f;
    }
    float t = std::numeric_limits<float>::infinity();
    if (dx > 0.0f) {
        t = std::min(t, (rect.XMax() - centre.x) / dx);
    } else if (dx < 0.0f) {
        t = std::min(t, (rect.XMin() - centre.x) / dx);
    }
    if (dy > 0.0f) {
        t = std::min(t, (rect.YMax() - centre.y) / dy);
    } else if (dy < 0.0f) {
        t = std::min(t, (rect.YMin() - centre.y) / dy);
    }
    // Rounding can put the centre a hair outside, which must not send the ray backwards.
    t = std::max(t, 0.0f);
    return {centre.x + dx * t, centre.y + dy * t};
}

struct Sweep {
    Vector2 centre;
    float start = 0.0f;  // degrees, counter-clockwise from +x
    float extent = 0.0f; // degrees of the full fill, signed: negative turns clockwise
};

// At a corner or edge the start is the inward direction less half the turn, so the wedge lies
// evenly about it. For Radial90 at corner 0, counter-clockwise runs from 45 - 45 = 0 to 90,
// clockwise from 45 + 45 = 90 to 0.
Sweep SweepOf(Image::FillMethod method, int origin, bool clockwise, const Rect& r) {
    const float turn = clockwise ? -1.0f : 1.0f;
    switch (method) {
    case Image::FillMethod::Radial90: {
        const Vector2 corners[] = {
            {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
        // The direction from each corner into the rectangle.
        const float inward[] = {45.0f, -45.0f, -135.0f, 135.0f};
        const int i = std::clamp(origin, 0, 3);
        return {corners[i], inward[i] - turn * 45.0f, turn * 90.0f};
    }
    case Image::FillMethod::Radial180: {
        const Vector2 edges[] = {{r.Center().x, r.YMin()},
                                 {r.XMin(), r.Center().y},
                                 {r.Center().x, r.YMax()},
                                 {r.XMax(), r.Center().y}};
        const float inward[] = {90.0f, 0.0f, -90.0f, 180.0f};
        const int i = std::clamp(origin, 0, 3);
        return {edges[i], inward[i] - turn * 90.0f, turn * 180.0f};
    }
    default: {
        // A full turn has no inward direction, so the origin picks the starting angle itself.
        const float starts[] = {-90.0f, 0.0f, 90.0f, 180.0f};
        return {r.Center(), starts[std::clamp(origin, 0, 3)], turn * 360.0f};
    }
    }
}

} // namespace

// Tries the full width, then the full height if that is too tall: a 100 x 100 picture in 200 x 100
// gives 200 x 200, then 100 x 100, centred. The early return also keeps the divisions away from
// zero.
Rect FitAspect(const Rect& dest, float width, float height) {
    if (width <= 0.0f || height <= 0.0f || dest.Width <= 0.0f || dest.Height <= 0.0f) {
        return dest;
    }
    const float aspect = width / height;
    Vector2 size{dest.Width, dest.Width / aspect};
    if (size.y > dest.Height) {
        size = {dest.Height * aspect, dest.Height};
    }
    const Vector2 centre = dest.Center();
    return {centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y};
}

std::vector<ImagePiece> SlicedPieces(const Rect& source, const Rect& dest, Vector4 border,
                                     float borderScale) {
    float left = border.x * borderScale;
    float bottom = border.y * borderScale;
    float right = border.z * borderScale;
    float top = border.w * borderScale;
    // Borders that don't fit share the width in proportion: 30 and 10 in a width of 20 become 15
    // and 5, leaving no middle column.
    if (left + right > dest.Width && left + right > 0.0f) {
        const float shrink = dest.Width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > dest.Height && bottom + top > 0.0f) {
        const float shrink = dest.Height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    // Source cuts use the unscaled border, so a scaled or shrunk border stretches its whole strip
    // instead of cropping it.
    const float sx[] = {source.XMin(), source.XMin() + border.x, source.XMax() - border.z,
                        source.XMax()};
    const float sy[] = {source.YMin(), source.YMin() + border.y, source.YMax() - border.w,
                        source.YMax()};
    const float dx[] = {dest.XMin(), dest.XMin() + left, dest.XMax() - right, dest.XMax()};
    const float dy[] = {dest.YMin(), dest.YMin() + bottom, dest.YMax() - top, dest.YMax()};
    std::vector<ImagePiece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect s = Rect::MinMaxRect(sx[column], sy[row], sx[column + 1], sy[row + 1]);
            const Rect d = Rect::MinMaxRect(dx[column], dy[row], dx[column + 1], dy[row + 1]);
            if (s.Width > 0.0f && s.Height > 0.0f && d.Width > 0.0f && d.Height > 0.0f) {
                pieces.push_back({s, d});
            }
        }
    }
    return pieces;
}

// Cuts source and destination by the same share, so the picture is uncovered, not squashed.
// `amount` is not clamped here.
ImagePiece LinearFillPiece(Image::FillMethod method, int origin, float amount, const Rect& source,
                           const Rect& dest) {
    ImagePiece piece{source, dest};
    if (method == Image::FillMethod::Horizontal) {
        piece.source.Width *= amount;
        piece.dest.Width *= amount;
        // Keeps the far edge fixed: a width of 100 from 0 at amount 0.25 covers 75 to 100.
        if (origin == 1) {
            piece.source.X = source.XMax() - piece.source.Width;
            piece.dest.X = dest.XMax() - piece.dest.Width;
        }
    } else {
        piece.source.Height *= amount;
        piece.dest.Height *= amount;
        if (origin == 1) {
            piece.source.Y = source.YMax() - piece.source.Height;
            piece.dest.Y = dest.YMax() - piece.dest.Height;
        }
    }
    return piece;
}

// A clockwise Radial360 from the top at amount 0.25 on a square starts at 90 degrees with a reach
// of 90: the outline is top middle, top right corner, right middle, giving two triangles around
// the centre.
ImageMesh RadialFillMesh(Image::FillMethod method, int origin, bool clockwise, float amount,
                         const Rect& dest, const Rect& uv, const Color& tint) {
    ImageMesh mesh;
    if (amount <= 0.0f || dest.Width <= 0.0f || dest.Height <= 0.0f) {
        return mesh;
    }
    const Sweep sweep = SweepOf(method, origin, clockwise, dest);
    const float reach = std::abs(sweep.extent) * std::min(amount, 1.0f);
    const float direction = sweep.extent < 0.0f ? -1.0f : 1.0f;

    // The outline: the wedge's first edge, the corners it passes, its last edge.
    std::vector<std::pair<float, Vector2>> outline;
    outline.push_back({0.0f, BoundaryPoint(sweep.centre, sweep.start, dest)});
    const Vector2 corners[] = {{dest.XMin(), dest.YMin()},
                               {dest.XMax(), dest.YMin()},
                               {dest.XMax(), dest.YMax()},
                               {dest.XMin(), dest.YMax()}};
    for (const Vector2& corner : corners) {
        const Vector2 d = corner - sweep.centre;
        // A corner that is the centre itself, as in Radial90, has no angle.
        if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) {
            continue;
        }
        const float angle = std::atan2(d.y, d.x) / DEGREES;
        const float along = Wrap360((angle - sweep.start) * direction);
        // Corners at either end are left out, since the edge points already stand there.
        if (along > 1e-3f && along < reach - 1e-3f) {
            outline.push_back({along, corner});
        }
    }
    outline.push_back({reach, BoundaryPoint(sweep.centre, sweep.start + direction * reach, dest)});
    // Corners were added in a fixed order, not the sweep's; the two ends are already in place.
    std::sort(outline.begin() + 1, outline.end() - 1,
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // Texture coordinates follow the position within the whole of `dest`, so the picture stays put
    // as the fill grows.
    auto vertex = [&](Vector2 p) {
        const float u = (p.x - dest.XMin()) / dest.Width;
        const float v = (p.y - dest.YMin()) / dest.Height;
        mesh.vertices.push_back(
            DrawVertex{p, {uv.XMin() + u * uv.Width, uv.YMin() + v * uv.Height}, tint});
    };
    vertex(sweep.centre);
    for (const auto& point : outline) {
        vertex(point.second);
    }
    for (int i = 1; i + 1 < static_cast<int>(mesh.vertices.size()); ++i) {
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    }
    return mesh;
}

} // namespace Engine
