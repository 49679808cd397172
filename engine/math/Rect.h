#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

/// An axis-aligned 2D rectangle by its corner (X, Y) with the smallest coordinates and its size
/// (UI layout, screen areas, texture regions). Y grows upwards as in the rest of the engine.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    /// The rectangle spanning [xMin, xMax] x [yMin, yMax].
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return X; }
    constexpr float YMin() const { return Y; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Position() const { return {X, Y}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width / 2.0f, Y + Height / 2.0f}; }

    /// Whether the point lies inside: the min edges count, the max edges do not, so rectangles
    /// that tile a plane share no point.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    /// Whether the two share an area; rectangles that only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() &&
               other.YMin() < YMax();
    }

    /// Exact comparison, as the engine compared rectangles.
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
