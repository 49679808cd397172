/*
 * Turns control calls into a list of draw commands, while a stack of layout groups tracks where
 * the next control goes. A text area takes its height at the top group's cursor and moves the
 * cursor down; areas and scroll views push a group that their End call pops, so they must nest.
 * Scroll views are matched between passes by call order, because the height measured at closing
 * limits the scrolling next time.
 */
#include "engine/ui/Gui.h"

#include "engine/context/ContextSlots.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiRichText.h"

#include <algorithm>

namespace Engine {

namespace {

Rect ScreenRect() {
    Vector2 size = Canvas::ScreenSize();
    return {0.0f, 0.0f, size.x, size.y};
}

} // namespace

GuiContext* GuiContext::Current() {
    return ContextSlots::installed.gui;
}

void GuiContext::SetCurrent(GuiContext* context) {
    ContextSlots::installed.gui = context;
}

void GuiContext::BeginFrame() {
    _commands.clear();
    Rect screen = ScreenRect();
    // The root group, never closed: controls outside any area lay out over the screen.
    _groups.assign(1, Group{screen, screen.Y, false, 0, screen.Y});
    // Restarts the call order that identifies scroll views; their recorded heights stay for this
    // pass.
    _scrollViews = 0;
}

const GuiSkin& Gui::Skin() {
    static const GuiSkin fallback;
    GuiContext* context = GuiContext::Current();
    return context != nullptr ? context->Skin() : fallback;
}

GuiContext::Group* Gui::Top(GuiContext& context) {
    if (context._groups.empty()) {
        // Controls called before the player's first pass: start one.
        context.BeginFrame();
    }
    return &context._groups.back();
}

Rect Gui::Place(GuiContext& context, float height) {
    GuiContext::Group& group = *Top(context);
    Rect rect{group.rect.X, group.cursorY, group.rect.Width, height};
    // The height is not checked against the group, so controls can run past its bottom edge.
    group.cursorY += height;
    return rect;
}

void Gui::BeginArea(Rect screenRect, const GuiStyle& style) {
    GuiContext* context = GuiContext::Current();
    if (context == nullptr) {
        return;
    }
    // Called for its side effect: with no group open it starts a pass, which clears the commands,
    // so it has to come before the push below.
    Top(*context);
    context->_commands.push_back(GuiDrawCommand{GuiCommandKind::Box, screenRect, style.name, {}});
    // Padding stops at half the shorter side: 16 in a 100 by 20 area becomes 10, leaving 80 by 0
    // instead of a negative height.
    float pad = std::min({style.padding, screenRect.Width / 2.0f, screenRect.Height / 2.0f});
    pad = std::max(pad, 0.0f);
    Rect inner{screenRect.X + pad, screenRect.Y + pad, screenRect.Width - 2.0f * pad,
               screenRect.Height - 2.0f * pad};
    context->_groups.push_back(GuiContext::Group{inner, inner.Y, false, 0, inner.Y});
}

void Gui::EndArea() {
    GuiContext* context = GuiContext::Current();
    if (context == nullptr) {
        return;
    }
    // The root group must stay, hence the 2. Popping a scroll view here would leave its PushClip
    // without a PopClip.
    if (context->_groups.size() < 2 || context->_groups.back().scrollView) {
        Debug::LogError("[Gui]: EndArea without a matching BeginArea");
        return;
    }
    context->_groups.pop_back();
}

Vector2 Gui::BeginScrollView(Vector2 scrollPosition) {
    GuiContext* context = GuiContext::Current();
    if (context == nullptr) {
        return scrollPosition;
    }
    // Pushing the new group may reallocate the vector and end this reference, so the parent is
    // used only before that.
    GuiContext::Group& parent = *Top(*context);
    Rect view{parent.rect.X, parent.cursorY, parent.rect.Width,
              std::max(0.0f, parent.rect.YMax() - parent.cursorY)};
    parent.cursorY = view.YMax();

    if (const Input* input = Input::Current()) {
        float screenHeight = Canvas::ScreenSize().y;
        for (const Touch& touch : input->Touches()) {
            // Flips the touch to count from the top like the view: on a screen 800 high, y 700
            // becomes 100.
            Vector2 at{touch.position.x, screenHeight - touch.position.y};
            if (touch.phase == TouchPhase::Moved && view.Contains(at)) {
                // Screen y grows upwards: a finger moving up pulls later lines into view.
                scrollPosition.y += touch.deltaPosition.y;
            }
        }
    }
    std::size_t index = context->_scrollViews++;
    float content =
        index < context->_contentHeights.size() ? context->_contentHeights[index] : 0.0f;
    scrollPosition.x = 0.0f; // content is as wide as the view
    // Content of 500 in a view of 200 scrolls from 0 to 300; content shorter than the view stays
    // at 0.
    scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, std::max(0.0f, content - view.Height));
    if (context->_contentHeights.size() <= index) {
        context->_contentHeights.resize(index + 1, 0.0f);
    }

    context->_commands.push_back(GuiDrawCommand{GuiCommandKind::PushClip, view, "scrollview", {}});
    // Starting the layout above the view is what scrolls it: at position 50 the first control
    // begins 50 pixels above the top edge, where the clip cuts it off.
    float top = view.Y - scrollPosition.y;
    context->_groups.push_back(GuiContext::Group{view, top, true, index, top});
    return scrollPosition;
}

void Gui::EndScrollView() {
    GuiContext* context = GuiContext::Current();
    if (context == nullptr) {
        return;
    }
    if (context->_groups.size() < 2 || !context->_groups.back().scrollView) {
        Debug::LogError("[Gui]: EndScrollView without a matching BeginScrollView");
        return;
    }
    const GuiContext::Group& group = context->_groups.back();
    // Both values carry the same scroll shift, so the difference is the full content height at any
    // position.
    context->_contentHeights[group.scrollIndex] = group.cursorY - group.contentTop;
    // Copied because the pop ends the reference to the group.
    Rect view = group.rect;
    context->_groups.pop_back();
    context->_commands.push_back(GuiDrawCommand{GuiCommandKind::PopClip, view, "scrollview", {}});
}

void Gui::TextArea(std::string_view text, const GuiStyle& style) {
    GuiContext* context = GuiContext::Current();
    if (context == nullptr) {
        return;
    }
    std::vector<GuiTextRun> runs = ParseRichText(text, style);
    float height = RichTextHeight(runs, style.fontSize) + 2.0f * std::max(style.padding, 0.0f);
    Rect rect = Place(*context, height);
    context->_commands.push_back(
        GuiDrawCommand{GuiCommandKind::Text, rect, style.name, std::move(runs)});
}

} // namespace Engine
