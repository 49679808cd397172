#pragma once

#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

/// A scroll view: dragging over it moves `content` with the finger along the allowed axes.
class ScrollRect : public Behaviour, public IDragHandler {
public:
    static constexpr StoredName<ScrollRect> STORED_NAME{"Engine.ScrollRect"};
    static void Describe(TypeBuilder<ScrollRect>& t);

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;

    void OnDrag(PointerEventData& eventData) override;
};

} // namespace Engine
