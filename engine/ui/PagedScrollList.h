#pragma once

#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button;
class RectTransform;

/// A horizontal list shown one page at a time: `content` holds the cells (laid out by its own
/// layout group) and slides by the list's own width per page, its anchored x being 0 on the
/// first page. A drag moves the content with the finger; on release it snaps to the nearest
/// page, or to the next or previous one when the finger travelled `swipeThreshold` pixels
/// without leaving the page. The next and previous buttons turn the page themselves.
class PagedScrollList : public Behaviour,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    static constexpr StoredName<PagedScrollList> STORED_NAME{"Engine.PagedScrollList"};
    static void Describe(TypeBuilder<PagedScrollList>& t);

    Ref<RectTransform> content;
    /// Cells on one page (1 or more; less counts as 1).
    int itemsPerPage = 1;
    Ref<Button> nextButton;
    Ref<Button> prevButton;
    /// Pixels a drag must travel to turn the page.
    float swipeThreshold = 100.0f;
    /// How fast the content glides to its page: each frame it covers this share of the remaining
    /// way per second, times the frame time (the whole way once the product reaches 1).
    float snapSpeed = 10.0f;

    /// Called with the new page when the page changes.
    UIEvent<int> onPageChanged;

    /// Pages for the active cells of `content` (at least 1).
    int PageCount() const;
    int CurrentPage() const { return _page; }
    /// Turns to `page`, clamped to the pages; the content glides there, or is put there at once
    /// when `immediate`. Notifies when the page changed.
    void GoToPage(int page, bool immediate = false);
    void NextPage() { GoToPage(_page + 1); }
    void PreviousPage() { GoToPage(_page - 1); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float PageWidth() const;
    float ScaleFactor() const;

    int _page = 0;
    float _target = 0.0f;
    bool _dragging = false;
    float _dragStart = 0.0f;
    int _nextToken = 0;
    int _prevToken = 0;
};

} // namespace Engine
