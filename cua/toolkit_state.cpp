/*
 * Holds TS, the one state object the toolkit's routines share, and publishes its fields in the
 * platform registry under names beginning with "ToolkitState.". Numbers and texts are registered
 * as scalars, arrays as tables, and the frame and fill characters through RegisterChar, which
 * shows them as codes.
 */
#include "cua/toolkit_state.h"

#include <string>
#include <vector>

#include "platform/registry.h"

namespace cua {

ToolkitState TS;

// Assigns defaults into the existing object instead of making a new one, so references to its
// members, such as those RegisterChar captures, stay valid.
void ResetToolkitState() { TS = ToolkitState{}; }

namespace {

// The accessors keep a reference to c, which must therefore outlive the registry entry; members of
// the global TS do. Both ignore the index list, as a single character has no subscripts.
void RegisterChar(const std::string& name, char& c) {
    platform::Register({name,
                        {},
                        [&c](const std::vector<int>&) {
                            // Going through unsigned char gives codes 0 to 255; where char is
                            // signed, the corner 218 would otherwise read as -38.
                            return platform::Value(static_cast<double>(static_cast<unsigned char>(c)));
                        },
                        // A code, decimal or 0x hexadecimal; one outside 0..255
                        // is refused, not wrapped.
                        [&c](const std::vector<int>&, const std::string& text) {
                            // Parsed into a local first, so c changes only after FromText has
                            // accepted the text.
                            unsigned char code = 0;
                            platform::detail::FromText(code, text);
                            c = static_cast<char>(code);
                        }});
}

}  // namespace

void RegisterToolkitState() {
    using platform::RegisterScalar;
    using platform::RegisterTable;
    const std::string p = "ToolkitState.";
    // An alias for the global, not a copy, so what is registered is the live state.
    ToolkitState& s = TS;
    RegisterScalar(p + "HelpFile", s.HelpFile);
    RegisterScalar(p + "HelpKey", s.HelpKey);
    RegisterScalar(p + "ScreenMode", s.ScreenMode);
    // The cursor images stay out of the state; their bounds errors name them.
    s.UnderlineCursorImage.SetName(p + "UnderlineCursorImage");
    s.BlockCursorImage.SetName(p + "BlockCursorImage");
    RegisterScalar(p + "CursorStyle", s.CursorStyle);
    RegisterScalar(p + "CursorColumn", s.CursorColumn);
    RegisterScalar(p + "CursorRow", s.CursorRow);
    RegisterScalar(p + "ScreenXMax", s.ScreenXMax);
    RegisterScalar(p + "ScreenYMax", s.ScreenYMax);
    RegisterScalar(p + "ClockColumn", s.ClockColumn);
    RegisterScalar(p + "ClockRow", s.ClockRow);
    RegisterScalar(p + "ClockFg", s.ClockFg);
    RegisterScalar(p + "ClockBg", s.ClockBg);
    RegisterScalar(p + "LastTimeShown", s.LastTimeShown);
    RegisterScalar(p + "ScrollColumn", s.ScrollColumn);
    RegisterScalar(p + "ScrollLine", s.ScrollLine);
    // These fifteen are the characters UseBoxStyle sets; with box style 2, for example, TopLeft
    // reads as 201.
    RegisterChar(p + "TopLeft", s.TopLeft);
    RegisterChar(p + "TopTee", s.TopTee);
    RegisterChar(p + "TopRight", s.TopRight);
    RegisterChar(p + "TopLine", s.TopLine);
    RegisterChar(p + "LeftSide", s.LeftSide);
    RegisterChar(p + "LeftTee", s.LeftTee);
    RegisterChar(p + "MidLine", s.MidLine);
    RegisterChar(p + "Cross", s.Cross);
    RegisterChar(p + "MidSide", s.MidSide);
    RegisterChar(p + "RightSide", s.RightSide);
    RegisterChar(p + "RightTee", s.RightTee);
    RegisterChar(p + "BottomLeft", s.BottomLeft);
    RegisterChar(p + "BottomTee", s.BottomTee);
    RegisterChar(p + "BottomRight", s.BottomRight);
    RegisterChar(p + "BottomLine", s.BottomLine);
    RegisterChar(p + "FillChar", s.FillChar);
    // CUAInit empties the queues by setting their counts to 0 and leaves the tables alone, so
    // entries beyond RedrawCount or ActivationCount can be leftovers.
    RegisterTable(p + "RedrawQueue", s.RedrawQueue);
    RegisterScalar(p + "RedrawCount", s.RedrawCount);
    RegisterTable(p + "ActivationKey", s.ActivationKey);
    RegisterTable(p + "ActivationX", s.ActivationX);
    RegisterTable(p + "ActivationY", s.ActivationY);
    RegisterScalar(p + "ActivationCount", s.ActivationCount);
    RegisterScalar(p + "RedrawPending", s.RedrawPending);
    RegisterScalar(p + "RedrawAll", s.RedrawAll);
    RegisterScalar(p + "RedrawFromFrame", s.RedrawFromFrame);
    RegisterScalar(p + "QueuedRedrawActive", s.QueuedRedrawActive);
    RegisterScalar(p + "ReturnField", s.ReturnField);
    RegisterScalar(p + "LastField", s.LastField);
    // CUAInit sets this to 1 as its last step, after the key table and screen size are in place.
    RegisterScalar(p + "Initialised", s.Initialised);
    RegisterScalar(p + "MousePresent", s.MousePresent);
    RegisterScalar(p + "MouseColumn", s.MouseColumn);
    RegisterScalar(p + "MouseRow", s.MouseRow);
    RegisterScalar(p + "MouseEvent", s.MouseEvent);
    RegisterScalar(p + "LastButtonState", s.LastButtonState);
}

}  // namespace cua
