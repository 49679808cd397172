#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"

namespace Engine {

/// Places the active children of its object in a grid of equal cells inside its rectangle, on
/// enable and every frame. Each child gets its top-left corner as anchors and the cell's size;
/// its pivot is kept. Children without a `RectTransform` are skipped and take no cell.
class GridLayoutGroup : public Behaviour {
public:
    static constexpr StoredName<GridLayoutGroup> STORED_NAME{"Engine.GridLayoutGroup"};
    static void Describe(TypeBuilder<GridLayoutGroup>& t);

    /// The corner the first cell sits in.
    enum class Corner {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    /// The direction cells fill first: along rows, or down columns.
    enum class Axis {
        Horizontal,
        Vertical,
    };
    /// What limits the grid: as many cells as fit the rectangle along the start axis, or a fixed
    /// number of columns or rows.
    enum class Constraint {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    RectOffset padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    /// Where the whole grid sits in the padded rectangle when it is smaller.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows of a fixed constraint (1 or more; less counts as 1).
    int constraintCount = 2;

    /// Places the children now.
    void SetLayout();

    void OnEnable() override { SetLayout(); }
    void Update() override { SetLayout(); }
};

} // namespace Engine
