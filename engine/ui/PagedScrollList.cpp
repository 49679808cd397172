/*
 * Turns a row of cells page by page: a page becomes a target x for `content`, and `Update` glides
 * there over the following frames. Button clicks and released drags both end in `GoToPage`, which
 * keeps the page, the target and the notification in step. While a drag runs, `_dragging` holds
 * the glide back so that the two don't pull the content against each other.
 */
#include "engine/ui/PagedScrollList.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int PagedScrollList::PageCount() const {
    const RectTransform* cells = content.Get();
    if (cells == nullptr) {
        return 1;
    }
    int active = 0;
    for (const Transform* child : cells->GetTransform().Children()) {
        if (child->GetSceneObject().ActiveSelf()) {
            ++active;
        }
    }
    // Rounds up: 7 active cells at 3 per page give (7 + 2) / 3 = 3 pages. The minimum of 1 keeps
    // the clamp range in `GoToPage` valid for an empty list.
    const int perPage = std::max(1, itemsPerPage);
    return std::max(1, (active + perPage - 1) / perPage);
}

void PagedScrollList::GoToPage(int page, bool immediate) {
    page = std::clamp(page, 0, PageCount() - 1);
    // Set even when the page stays the same, so that a short drag glides back. Page 2 at width 300
    // lies at x = -600.
    _target = -static_cast<float>(page) * PageWidth();
    if (immediate) {
        if (RectTransform* cells = content.Get()) {
            cells->anchoredPosition.x = _target;
        }
    }
    if (page != _page) {
        // Stored before the call, so a listener that reads `CurrentPage` gets the new page.
        _page = page;
        onPageChanged.Invoke(page);
    }
}

void PagedScrollList::OnBeginDrag(PointerEventData& eventData) {
    (void)eventData;
    if (RectTransform* cells = content.Get()) {
        _dragging = true;
        _dragStart = cells->anchoredPosition.x;
    }
}

void PagedScrollList::OnDrag(PointerEventData& eventData) {
    RectTransform* cells = content.Get();
    if (_dragging && cells != nullptr) {
        cells->anchoredPosition.x += eventData.delta.x / ScaleFactor();
    }
}

void PagedScrollList::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    RectTransform* cells = content.Get();
    if (!_dragging || cells == nullptr) {
        return;
    }
    _dragging = false;
    const float width = PageWidth();
    const float x = cells->anchoredPosition.x;
    // The nearest page: x = -420 at width 300 is 1.4 pages along, so page 1.
    int page = width > 0.0f ? static_cast<int>(std::lround(-x / width)) : _page;
    page = std::clamp(page, 0, PageCount() - 1);
    // Back from canvas units to screen pixels, the unit of `swipeThreshold`.
    const float travelled = (x - _dragStart) * ScaleFactor();
    if (page == _page && std::fabs(travelled) >= swipeThreshold) {
        page += travelled < 0.0f ? 1 : -1; // dragged left: the next page comes in from the right
    }
    GoToPage(page);
}

void PagedScrollList::OnEnable() {
    // Through a handle: a button may outlive the list.
    Ref<PagedScrollList> self(this);
    if (Button* next = nextButton.Get()) {
        _nextToken = next->onClick.AddListener([self]() {
            if (PagedScrollList* list = self.Get()) {
                list->NextPage();
            }
        });
    }
    if (Button* previous = prevButton.Get()) {
        _prevToken = previous->onClick.AddListener([self]() {
            if (PagedScrollList* list = self.Get()) {
                list->PreviousPage();
            }
        });
    }
}

void PagedScrollList::OnDisable() {
    if (Button* next = nextButton.Get()) {
        next->onClick.RemoveListener(_nextToken);
    }
    if (Button* previous = prevButton.Get()) {
        previous->onClick.RemoveListener(_prevToken);
    }
    _nextToken = _prevToken = 0;
    // A drag cut off by disabling would otherwise keep `Update` from gliding later.
    _dragging = false;
}

void PagedScrollList::Update() {
    RectTransform* cells = content.Get();
    if (_dragging || cells == nullptr) {
        return;
    }
    // Capped at 1 so that a long frame lands on the target instead of overshooting it.
    const float step = std::min(1.0f, Clock::Current().UnscaledDeltaTime() * snapSpeed);
    float& x = cells->anchoredPosition.x;
    x += (_target - x) * step;
    // Each step covers only a share of the remaining way, so the last half unit is jumped.
    if (std::fabs(_target - x) < 0.5f) {
        x = _target;
    }
}

float PagedScrollList::PageWidth() const {
    const auto* own = GetComponent<RectTransform>();
    return own != nullptr ? own->Size().x : 0.0f;
}

float PagedScrollList::ScaleFactor() const {
    const auto* own = GetComponent<RectTransform>();
    const Canvas* canvas = own != nullptr ? own->GetCanvas() : nullptr;
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

} // namespace Engine
