#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/GuiDrawCommand.h"
#include "engine/ui/GuiStyle.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

/// The immediate-mode GUI of one player: the draw commands of the current GUI pass, the layout
/// groups open in it and what scroll views remember between frames. The player starts a pass
/// before the GUI hooks run; the commands stay readable until the next pass starts (the
/// renderer draws them). Main thread only.
class GuiContext {
public:
    /// The current engine context's GUI, or null (then the GUI calls draw nothing).
    static GuiContext* Current();
    static void SetCurrent(GuiContext* context);

    /// Starts a pass: forgets the previous commands and any group left open.
    void BeginFrame();
    const std::vector<GuiDrawCommand>& Commands() const { return _commands; }
    GuiSkin& Skin() { return _skin; }

private:
    friend class Gui;

    struct Group {
        Rect rect;     // the content rectangle (padding removed)
        float cursorY; // where the next control goes
        bool scrollView;
        std::size_t scrollIndex;
        float contentTop;
    };

    std::vector<GuiDrawCommand> _commands;
    std::vector<Group> _groups;
    // The content height each scroll view had when it last closed, by call order in its pass.
    std::vector<float> _contentHeights;
    std::size_t _scrollViews = 0;
    GuiSkin _skin;
};

/// The immediate-mode controls, called from GUI hooks. They lay out top to bottom inside the
/// innermost open group (the whole screen when none is open) and append their draw commands to
/// the current context; without a context they draw nothing. Positions are screen pixels from
/// the top left.
class Gui {
public:
    /// The current context's skin (a default one without a context).
    static const GuiSkin& Skin();

    /// Opens a layout area at `screenRect`: draws `style`'s background there and lays later
    /// controls out inside its padding until `EndArea`.
    static void BeginArea(Rect screenRect, const GuiStyle& style);
    static void EndArea();

    /// Opens a scroll view over the rest of the innermost group and returns the scroll position
    /// to use: `scrollPosition` moved by a touch that moves over the view (the content follows
    /// the finger) and kept inside the content height the view had when it last closed. Later
    /// controls are clipped to the view until `EndScrollView`.
    static Vector2 BeginScrollView(Vector2 scrollPosition);
    static void EndScrollView();

    /// A text area as wide as the group and as tall as its text (markup read with
    /// `style.richText`).
    static void TextArea(std::string_view text, const GuiStyle& style);

private:
    static GuiContext::Group* Top(GuiContext& context);
    static Rect Place(GuiContext& context, float height);
};

} // namespace Engine
