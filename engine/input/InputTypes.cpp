/*
 * Describes the key codes, the touch phases and the touch record to the caller's type registry
 * under string names. Each registration passes the engine library, a full type name and a lambda
 * that fills a builder: the enums list name and value pairs, the record lists name and member
 * pointer pairs. Nothing is kept here between calls, as the descriptions go straight into the
 * registry passed in.
 */
#include "engine/input/InputTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterInputTypes(TypeRegistry& registry) {
    // The strings are written out separately from the C++ constants, so renaming a constant leaves
    // its registered name as it was. A key added to the enum is described only once it gets a line
    // here too.
    registry.Register<KeyCode>(ENGINE_LIBRARY, "Engine.KeyCode", [](TypeBuilder<KeyCode>& t) {
        t.Member("None", KeyCode::None);
        t.Member("Backspace", KeyCode::Backspace);
        t.Member("Tab", KeyCode::Tab);
        t.Member("Return", KeyCode::Return);
        t.Member("Escape", KeyCode::Escape);
        t.Member("Space", KeyCode::Space);
        t.Member("Alpha0", KeyCode::Alpha0);
        t.Member("Alpha1", KeyCode::Alpha1);
        t.Member("Alpha2", KeyCode::Alpha2);
        t.Member("Alpha3", KeyCode::Alpha3);
        t.Member("Alpha4", KeyCode::Alpha4);
        t.Member("Alpha5", KeyCode::Alpha5);
        t.Member("Alpha6", KeyCode::Alpha6);
        t.Member("Alpha7", KeyCode::Alpha7);
        t.Member("Alpha8", KeyCode::Alpha8);
        t.Member("Alpha9", KeyCode::Alpha9);
        t.Member("BackQuote", KeyCode::BackQuote);
        t.Member("A", KeyCode::A);
        t.Member("B", KeyCode::B);
        t.Member("C", KeyCode::C);
        t.Member("D", KeyCode::D);
        t.Member("E", KeyCode::E);
        t.Member("F", KeyCode::F);
        t.Member("G", KeyCode::G);
        t.Member("H", KeyCode::H);
        t.Member("I", KeyCode::I);
        t.Member("J", KeyCode::J);
        t.Member("K", KeyCode::K);
        t.Member("L", KeyCode::L);
        t.Member("M", KeyCode::M);
        t.Member("N", KeyCode::N);
        t.Member("O", KeyCode::O);
        t.Member("P", KeyCode::P);
        t.Member("Q", KeyCode::Q);
        t.Member("R", KeyCode::R);
        t.Member("S", KeyCode::S);
        t.Member("T", KeyCode::T);
        t.Member("U", KeyCode::U);
        t.Member("V", KeyCode::V);
        t.Member("W", KeyCode::W);
        t.Member("X", KeyCode::X);
        t.Member("Y", KeyCode::Y);
        t.Member("Z", KeyCode::Z);
        t.Member("Delete", KeyCode::Delete);
        t.Member("UpArrow", KeyCode::UpArrow);
        t.Member("DownArrow", KeyCode::DownArrow);
        t.Member("RightArrow", KeyCode::RightArrow);
        t.Member("LeftArrow", KeyCode::LeftArrow);
        t.Member("F1", KeyCode::F1);
        t.Member("F2", KeyCode::F2);
        t.Member("F3", KeyCode::F3);
        t.Member("F4", KeyCode::F4);
        t.Member("F5", KeyCode::F5);
        t.Member("F6", KeyCode::F6);
        t.Member("F7", KeyCode::F7);
        t.Member("F8", KeyCode::F8);
        t.Member("F9", KeyCode::F9);
        t.Member("F10", KeyCode::F10);
        t.Member("F11", KeyCode::F11);
        t.Member("F12", KeyCode::F12);
        // Input reaches these three by adding the button number 0 to 2 to Mouse0, so their values
        // must stay consecutive, whatever the order of the lines here.
        t.Member("Mouse0", KeyCode::Mouse0);
        t.Member("Mouse1", KeyCode::Mouse1);
        t.Member("Mouse2", KeyCode::Mouse2);
    });
    // The values come from the enum, which fixes them explicitly from 0 to 4 to match stored
    // graphs; the order of these lines does not set them.
    registry.Register<TouchPhase>(ENGINE_LIBRARY, "Engine.TouchPhase",
                                  [](TypeBuilder<TouchPhase>& t) {
                                      t.Member("Began", TouchPhase::Began);
                                      t.Member("Moved", TouchPhase::Moved);
                                      t.Member("Stationary", TouchPhase::Stationary);
                                      t.Member("Ended", TouchPhase::Ended);
                                      t.Member("Canceled", TouchPhase::Canceled);
                                  });
    registry.Register<Touch>(ENGINE_LIBRARY, "Engine.Touch", [](TypeBuilder<Touch>& t) {
        // Touch is a record with fields, unlike the two enums above, and its kind is set
        // explicitly.
        t.SetKind(TypeKind::Struct);
        // Member pointers tie each name to the field's own type, so changing a field's type in
        // Touch carries through to this call without an edit, while renaming the field does not
        // change the string.
        t.Field("fingerId", &Touch::fingerId);
        t.Field("position", &Touch::position);
        t.Field("deltaPosition", &Touch::deltaPosition);
        t.Field("deltaTime", &Touch::deltaTime);
        // This field's type is the enum registered just above.
        t.Field("phase", &Touch::phase);
    });
}

} // namespace Engine
