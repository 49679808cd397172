/*
 * Computes a grid from the rectangle's size, the padding and the cell settings, then writes
 * anchors, size and position into the active children. One pass gathers the children, settles the
 * column and row counts, aligns the block of cells and turns each child's index into a cell.
 * Nothing is kept between calls, so the next call picks up a changed setting or child.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// The fraction of free space before the grid, per axis (x from the left, y from the top).
Vector2 AlignmentFraction(TextAnchor anchor) {
    // Relies on the anchors being numbered row by row, three to a row: index 5 gives x = 2 * 0.5 =
    // 1 and y = 1 * 0.5 = 0.5.
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

// Cells of `cell` with `gap` between them that fit in `length` (at least 1).
int CellsThatFit(float length, float cell, float gap) {
    if (cell + gap <= 0.0f) {
        return 1;
    }
    // The last cell needs no gap after it, so one gap is added to the length: 320 with cells of
    // 100 and gaps of 10 gives floor(330.001 / 110) = 3. The 0.001 keeps rounding from losing a
    // cell on an exact fit.
    return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / (cell + gap))));
}

} // namespace

void GridLayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->GetSceneObject();
        if (auto* rect = object.GetComponent<RectTransform>();
            rect != nullptr && object.ActiveSelf()) {
            children.push_back(rect);
        }
    }
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const Vector2 size = own->Size();
    const Vector2 inner{size.x - static_cast<float>(padding.left + padding.right),
                        size.y - static_cast<float>(padding.top + padding.bottom)};
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    int rows = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        // With fewer children than the fixed count the grid narrows to them, so alignment works on
        // occupied columns. Rows round up: 7 children in 3 columns take (7 + 2) / 3 = 3.
        columns = std::min(fixed, count);
        rows = (count + fixed - 1) / fixed;
        break;
    case Constraint::FixedRowCount:
        rows = std::min(fixed, count);
        columns = (count + fixed - 1) / fixed;
        break;
    case Constraint::Flexible:
        if (startAxis == Axis::Horizontal) {
            columns = std::min(CellsThatFit(inner.x, cellSize.x, spacing.x), count);
            rows = (count + columns - 1) / columns;
        } else {
            rows = std::min(CellsThatFit(inner.y, cellSize.y, spacing.y), count);
            columns = (count + rows - 1) / rows;
        }
        break;
    }
    const Vector2 used{
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vector2 align = AlignmentFraction(childAlignment);
    const float left = static_cast<float>(padding.left) + (inner.x - used.x) * align.x;
    const float top = static_cast<float>(padding.top) + (inner.y - used.y) * align.y;
    // Along the start axis a row (or column) fills before the next one begins.
    const bool rowMajor = startAxis == Axis::Horizontal;
    for (int i = 0; i < count; ++i) {
        int column = rowMajor ? i % columns : i / rows;
        int row = rowMajor ? i / columns : i % rows;
        // Mirroring the index keeps the filling order but starts from the other side: of 3
        // columns, 0 becomes 2.
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) {
            column = columns - 1 - column;
        }
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) {
            row = rows - 1 - row;
        }
        RectTransform& rect = *children[static_cast<std::size_t>(i)];
        rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
        rect.sizeDelta = cellSize;
        const float x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float y = top + static_cast<float>(row) * (cellSize.y + spacing.y);
        // The cell's y counts down from the top while the anchored position grows upwards, hence
        // the minus. A centred pivot in a 100 by 100 cell at x 110, y 0 gives (160, -50).
        rect.anchoredPosition = {x + rect.pivot.x * cellSize.x,
                                 -(y + (1.0f - rect.pivot.y) * cellSize.y)};
    }
}

} // namespace Engine
