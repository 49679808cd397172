/*
 * Tells the type registry which fields of the user-interface types are stored and under which
 * names. Each `Describe` names its base and then pairs stored names with member pointers;
 * `RegisterUiTypes` hands the types to the registry, starting with the shared event enum, then
 * enums and value records, then the components. Enums and records have no `Describe` here, so
 * their names and members are given in `RegisterUiTypes` itself. A new component therefore needs
 * both a `Describe` and a `Register` line, and a new enum value needs a `Member` line.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/math/Rect.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollList.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

// The widgets' descriptions live here rather than in each widget's source: most widgets are
// header-only, and one file keeps the stored names of the folder side by side.

namespace Engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    // The other components described here build on `Behaviour`, `Graphic` or `Selectable`; this
    // one builds directly on `Component`.
    t.Base<Component>();
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("pivot", &RectTransform::pivot);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Base<Behaviour>();
    // The names of the `Canvas::RenderMode` values are not given here but in `RegisterUiTypes`,
    // under "Engine.Canvas+RenderMode".
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("worldCamera", &Canvas::worldCamera);
    t.Field("planeDistance", &Canvas::planeDistance);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Base<Behaviour>();
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Base<Behaviour>();
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    // Holds what all graphics share. `Image`, `RawImage`, `Text` and `TextMeshLabel` name
    // `Graphic` as their base, so none of them lists the colour, raycast flag or material again.
    t.Base<Behaviour>();
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    // The pattern for a private member throughout this file: the stored name drops the underscore,
    // the access is given as private, and `Serialize` is called on the result. Public fields go
    // without both marks.
    t.Field("material", &Graphic::_material, MemberAccess::Private).Serialize();
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::_sprite, MemberAccess::Private).Serialize();
    t.Field("type", &Image::type);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    // The fill fields sit beside `type` although `Image::Type` has a separate `Filled` value; they
    // are described whatever the type is.
    t.Field("fillAmount", &Image::_fillAmount, MemberAccess::Private).Serialize();
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>();
    t.Field("texture", &RawImage::_texture, MemberAccess::Private).Serialize();
    t.Field("uvRect", &RawImage::uvRect);
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    // `Text` and `TextMeshLabel` share the stored names "text", "font", "fontSize" and
    // "alignment", but neither is the base of the other. Each lists them for its own members, so a
    // change to one description does not reach the other.
    t.Field("text", &Text::_text, MemberAccess::Private).Serialize();
    t.Field("font", &Text::_font, MemberAccess::Private).Serialize();
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    // The counterpart in `TextMeshLabel` has other stored names: "enableAutoSizing", "fontSizeMin"
    // and "fontSizeMax". The two sets are not interchangeable in stored data.
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

// `_textBounds` is left out because it is derived: only `ForceMeshUpdate` fills it. A label built
// from stored data has empty bounds until that has run, whatever its text is.
void TextMeshLabel::Describe(TypeBuilder<TextMeshLabel>& t) {
    t.Base<Graphic>();
    t.Field("text", &TextMeshLabel::_text, MemberAccess::Private).Serialize();
    t.Field("font", &TextMeshLabel::_font, MemberAccess::Private).Serialize();
    // With `enableAutoSizing` on, `ForceMeshUpdate` overwrites this field, so the stored number
    // matters only until the first layout.
    t.Field("fontSize", &TextMeshLabel::fontSize);
    t.Field("alignment", &TextMeshLabel::alignment);
    t.Field("richText", &TextMeshLabel::richText);
    // The stored name follows the getter `IsRightToLeftText`, not the member `_rightToLeft`. The
    // string is what stored data refers to, so it has to stay even if the member is renamed.
    t.Field("isRightToLeftText", &TextMeshLabel::_rightToLeft, MemberAccess::Private).Serialize();
    t.Field("enableWordWrapping", &TextMeshLabel::enableWordWrapping);
    t.Field("enableAutoSizing", &TextMeshLabel::enableAutoSizing);
    t.Field("fontSizeMin", &TextMeshLabel::fontSizeMin);
    t.Field("fontSizeMax", &TextMeshLabel::fontSizeMax);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    // `Button`, `Toggle`, `Slider` and `Dropdown` name `Selectable` as their base and take these
    // two fields from it.
    t.Base<Behaviour>();
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::_targetGraphic, MemberAccess::Private).Serialize();
}

// Listener lists are not data: logic components that refer to a widget add their listeners.
void Button::Describe(TypeBuilder<Button>& t) {
    // The button adds no fields of its own; what it stores comes from `Selectable`.
    t.Base<Selectable>();
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>();
    // Refers to `_isOn` itself, not to `Set`, so the group's rule is not applied to the stored
    // value. It is settled when the toggles wake: if A and B are both stored as on and A wakes
    // first, A joins alone, then B joins and turns A off.
    t.Field("isOn", &Toggle::_isOn, MemberAccess::Private).Serialize();
    // Refers to `_storedGroup`, not to `_group`. `SetGroup` returns early when `_group` already
    // equals the group it is given, so filling `_group` directly would leave the toggle out of the
    // group's list.
    t.Field("group", &Toggle::_storedGroup, MemberAccess::Private).Serialize();
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    // The list of toggles is not described. Each toggle names its group instead, and `Register`
    // rebuilds the list as the toggles wake, so its order follows the order of waking.
    t.Base<Behaviour>();
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    // The range and the value are private members, so they carry the private marks, while
    // `wholeNumbers` is an open field. The base adds the fields of `Selectable`.
    t.Base<Selectable>();
    t.Field("minValue", &Slider::_minValue, MemberAccess::Private).Serialize();
    t.Field("maxValue", &Slider::_maxValue, MemberAccess::Private).Serialize();
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::_value, MemberAccess::Private).Serialize();
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
    t.Base<Selectable>();
    // The record `Dropdown::OptionData`, with its text and image, is registered separately in
    // `RegisterUiTypes`.
    t.Field("options", &Dropdown::_options, MemberAccess::Private).Serialize();
    t.Field("value", &Dropdown::_value, MemberAccess::Private).Serialize();
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Base<Behaviour>();
    t.Field("content", &ScrollRect::content);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
}

void PagedScrollList::Describe(TypeBuilder<PagedScrollList>& t) {
    // The base is `Behaviour`, not `ScrollRect`, so `content` is described here again as a
    // separate member.
    t.Base<Behaviour>();
    t.Field("content", &PagedScrollList::content);
    t.Field("itemsPerPage", &PagedScrollList::itemsPerPage);
    t.Field("nextButton", &PagedScrollList::nextButton);
    t.Field("prevButton", &PagedScrollList::prevButton);
    t.Field("swipeThreshold", &PagedScrollList::swipeThreshold);
    t.Field("snapSpeed", &PagedScrollList::snapSpeed);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    // The enums nested in this class, `Corner`, `Axis` and `Constraint`, get their value names in
    // `RegisterUiTypes`, as does the `RectOffset` record.
    t.Base<Behaviour>();
    t.Field("padding", &GridLayoutGroup::padding);
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("startCorner", &GridLayoutGroup::startCorner);
    t.Field("startAxis", &GridLayoutGroup::startAxis);
    t.Field("childAlignment", &GridLayoutGroup::childAlignment);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
    t.Base<Behaviour>();
    // An `EventTrigger::Entry` is described with its `eventID` alone, so nothing else in an entry
    // is given a stored name.
    t.Field("triggers", &EventTrigger::triggers);
}

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>& t) {
    // Nothing is added to the base, but the type still needs a description and a `Register` line
    // so that scene files can name it.
    t.Base<Behaviour>();
}

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
    t.Base<Behaviour>();
    t.Field("dragThreshold", &EventSystem::dragThreshold);
}

namespace {

// A type other folders may need too: the first to register it wins.
void RegisterShared(TypeRegistry& registry) {
    // When the type is found, the whole block is skipped and the member names below have no
    // effect. The check covers this one type; the registrations in `RegisterUiTypes` run without
    // it.
    if (registry.Find<EventTriggerType>() == nullptr) {
        registry.Register<EventTriggerType>(
            ENGINE_LIBRARY, "Engine.EventTriggerType", [](TypeBuilder<EventTriggerType>& t) {
                using E = EventTriggerType;
                // Each call pairs a name with its enumerator, so changing the order of the enum in
                // C++ does not change which name belongs to which value.
                t.Member("PointerEnter", E::PointerEnter).Member("PointerExit", E::PointerExit);
                t.Member("PointerDown", E::PointerDown).Member("PointerUp", E::PointerUp);
                t.Member("PointerClick", E::PointerClick).Member("Drag", E::Drag);
                t.Member("Drop", E::Drop).Member("Scroll", E::Scroll);
                t.Member("UpdateSelected", E::UpdateSelected).Member("Select", E::Select);
                t.Member("Deselect", E::Deselect).Member("Move", E::Move);
                t.Member("InitializePotentialDrag", E::InitializePotentialDrag);
                t.Member("BeginDrag", E::BeginDrag).Member("EndDrag", E::EndDrag);
                t.Member("Submit", E::Submit).Member("Cancel", E::Cancel);
            });
    }
}

} // namespace

// Uses two forms of `Register`. A class such as `Toggle` carries its `STORED_NAME` and `Describe`,
// so the library is the only argument. An enum cannot hold static members, so its name and a
// describing function are passed in; the small records use that form too.
void RegisterUiTypes(TypeRegistry& registry) {
    RegisterShared(registry);
    registry.Register<Transform>(ENGINE_LIBRARY);
    registry.Register<RectOffset>(ENGINE_LIBRARY, "Engine.RectOffset",
                                  [](TypeBuilder<RectOffset>& t) {
                                      // The only place in this file where the kind is set
                                      // explicitly.
                                      t.SetKind(TypeKind::Struct);
                                      t.Field("left", &RectOffset::left);
                                      t.Field("right", &RectOffset::right);
                                      t.Field("top", &RectOffset::top);
                                      t.Field("bottom", &RectOffset::bottom);
                                  });
    registry.Register<TextAnchor>(
        ENGINE_LIBRARY, "Engine.TextAnchor", [](TypeBuilder<TextAnchor>& t) {
            using A = TextAnchor;
            // Nine anchors: upper, middle and lower, each with left, center and right.
            t.Member("UpperLeft", A::UpperLeft).Member("UpperCenter", A::UpperCenter);
            t.Member("UpperRight", A::UpperRight).Member("MiddleLeft", A::MiddleLeft);
            t.Member("MiddleCenter", A::MiddleCenter).Member("MiddleRight", A::MiddleRight);
            t.Member("LowerLeft", A::LowerLeft).Member("LowerCenter", A::LowerCenter);
            t.Member("LowerRight", A::LowerRight);
        });
    registry.Register<HorizontalWrapMode>(ENGINE_LIBRARY, "Engine.HorizontalWrapMode",
                                          [](TypeBuilder<HorizontalWrapMode>& t) {
                                              t.Member("Wrap", HorizontalWrapMode::Wrap)
                                                  .Member("Overflow", HorizontalWrapMode::Overflow);
                                          });
    // A plus sign joins the outer class and the nested type in a stored name. It keeps general
    // names such as `Type` or `Axis` apart from those of other classes.
    registry.Register<Canvas::RenderMode>(
        ENGINE_LIBRARY, "Engine.Canvas+RenderMode", [](TypeBuilder<Canvas::RenderMode>& t) {
            t.Member("ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay);
            t.Member("ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera);
        });
    registry.Register<CanvasScaler::ScaleMode>(
        ENGINE_LIBRARY, "Engine.CanvasScaler+ScaleMode",
        [](TypeBuilder<CanvasScaler::ScaleMode>& t) {
            t.Member("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize);
            t.Member("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
        });
    registry.Register<Image::Type>(
        ENGINE_LIBRARY, "Engine.Image+Type", [](TypeBuilder<Image::Type>& t) {
            t.Member("Simple", Image::Type::Simple).Member("Sliced", Image::Type::Sliced);
            t.Member("Filled", Image::Type::Filled);
        });
    registry.Register<Image::FillMethod>(
        ENGINE_LIBRARY, "Engine.Image+FillMethod", [](TypeBuilder<Image::FillMethod>& t) {
            using F = Image::FillMethod;
            t.Member("Horizontal", F::Horizontal).Member("Vertical", F::Vertical);
            t.Member("Radial90", F::Radial90).Member("Radial180", F::Radial180);
            t.Member("Radial360", F::Radial360);
        });
    registry.Register<GridLayoutGroup::Corner>(
        ENGINE_LIBRARY, "Engine.GridLayoutGroup+Corner",
        [](TypeBuilder<GridLayoutGroup::Corner>& t) {
            using C = GridLayoutGroup::Corner;
            t.Member("UpperLeft", C::UpperLeft).Member("UpperRight", C::UpperRight);
            t.Member("LowerLeft", C::LowerLeft).Member("LowerRight", C::LowerRight);
        });
    registry.Register<GridLayoutGroup::Axis>(
        ENGINE_LIBRARY, "Engine.GridLayoutGroup+Axis", [](TypeBuilder<GridLayoutGroup::Axis>& t) {
            t.Member("Horizontal", GridLayoutGroup::Axis::Horizontal);
            t.Member("Vertical", GridLayoutGroup::Axis::Vertical);
        });
    registry.Register<GridLayoutGroup::Constraint>(
        ENGINE_LIBRARY, "Engine.GridLayoutGroup+Constraint",
        [](TypeBuilder<GridLayoutGroup::Constraint>& t) {
            using C = GridLayoutGroup::Constraint;
            t.Member("Flexible", C::Flexible).Member("FixedColumnCount", C::FixedColumnCount);
            t.Member("FixedRowCount", C::FixedRowCount);
        });
    registry.Register<Dropdown::OptionData>(ENGINE_LIBRARY, "Engine.Dropdown+OptionData",
                                            [](TypeBuilder<Dropdown::OptionData>& t) {
                                                t.Field("text", &Dropdown::OptionData::text);
                                                t.Field("image", &Dropdown::OptionData::image);
                                            });
    registry.Register<EventTrigger::Entry>(ENGINE_LIBRARY, "Engine.EventTrigger+Entry",
                                           [](TypeBuilder<EventTrigger::Entry>& t) {
                                               t.Field("eventID", &EventTrigger::Entry::eventID);
                                           });

    // Bases stand before the types built on them: `Graphic` before `Image` and the text types,
    // `Selectable` before `Button` and the other controls. `Behaviour` and `Component` are named
    // as bases but not registered in this function.
    registry.Register<RectTransform>(ENGINE_LIBRARY);
    registry.Register<Canvas>(ENGINE_LIBRARY);
    registry.Register<CanvasScaler>(ENGINE_LIBRARY);
    registry.Register<CanvasGroup>(ENGINE_LIBRARY);
    registry.Register<Graphic>(ENGINE_LIBRARY);
    registry.Register<Image>(ENGINE_LIBRARY);
    registry.Register<RawImage>(ENGINE_LIBRARY);
    registry.Register<Text>(ENGINE_LIBRARY);
    registry.Register<TextMeshLabel>(ENGINE_LIBRARY);
    registry.Register<Selectable>(ENGINE_LIBRARY);
    registry.Register<Button>(ENGINE_LIBRARY);
    // Stands before `Toggle`, whose stored "group" field refers to this type.
    registry.Register<ToggleGroup>(ENGINE_LIBRARY);
    registry.Register<Toggle>(ENGINE_LIBRARY);
    registry.Register<Slider>(ENGINE_LIBRARY);
    registry.Register<Dropdown>(ENGINE_LIBRARY);
    registry.Register<ScrollRect>(ENGINE_LIBRARY);
    registry.Register<PagedScrollList>(ENGINE_LIBRARY);
    registry.Register<GridLayoutGroup>(ENGINE_LIBRARY);
    registry.Register<EventTrigger>(ENGINE_LIBRARY);
    registry.Register<GraphicRaycaster>(ENGINE_LIBRARY);
    registry.Register<EventSystem>(ENGINE_LIBRARY);
}

} // namespace Engine
