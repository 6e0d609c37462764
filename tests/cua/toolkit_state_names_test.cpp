// Scripts read and set the toolkit's record by the names of its fields, as
// they do the game's state.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cua/toolkit_state.h"
#include "platform/registry.h"

namespace {

// The registry is emptied first, so the names found can only come from RegisterToolkitState. No
// headless run is needed, since only the record and its registration are involved.
TEST(ToolkitState, EveryFieldIsRegisteredUnderItsName) {
    platform::ClearRegistry();
    cua::RegisterToolkitState();
    std::set<std::string> names;
    for (const auto& entry : platform::Registry()) names.insert(entry.name);
    // Scripts depend on these spellings, so renaming a field in the registration fails here. A new
    // field needs its own entry in this list to be checked.
    for (const char* field :
         {"HelpFile", "HelpKey", "ScreenMode", "CursorStyle", "CursorColumn", "CursorRow", "ScreenXMax",
          "ScreenYMax", "ClockColumn", "ClockRow", "ClockFg", "ClockBg", "LastTimeShown", "ScrollColumn",
          "ScrollLine", "FillChar", "RedrawQueue", "RedrawCount", "ActivationKey", "ActivationX",
          "ActivationY", "ActivationCount", "RedrawPending", "RedrawAll", "RedrawFromFrame",
          "QueuedRedrawActive", "ReturnField", "LastField", "Initialised", "MousePresent", "MouseColumn",
          "MouseRow", "MouseEvent", "LastButtonState",
          // the box characters
          "TopLeft", "TopTee", "TopRight", "TopLine", "LeftSide", "LeftTee", "MidLine", "Cross", "MidSide",
          "RightSide", "RightTee", "BottomLeft", "BottomTee", "BottomRight", "BottomLine"}) {
        EXPECT_EQ(names.count("ToolkitState." + std::string(field)), 1u) << field;
    }
    std::string error;
    // Poking by name must reach the live TS and not a copy, which is why the field itself is read
    // next.
    EXPECT_TRUE(platform::Poke("ToolkitState.ClockRow 7", error)) << error;
    EXPECT_EQ(cua::TS.ClockRow, 7);
    // Undoes the registration and the poked ClockRow, which would otherwise carry over into later
    // tests in the same process.
    platform::ClearRegistry();
    cua::ResetToolkitState();
}

}  // namespace
