// The port's settings screen: a dialog of the game's own toolkit on the
// 80 x 25 text screen.
#pragma once

#include <string>

#include "platform/host/settings.h"

namespace setup {

// The help file of the settings screen, beside the game's own.
inline constexpr const char* kSettingsHelpFile = "SETTINGS.HLP";

// Runs the dialog on the text screen as it is; true for OK, with the choices
// in `settings`, false for Cancel, with `settings` as it was.
bool SettingsDialog(platform::Settings& settings);

// `torveld3 --setup`: the dialog on `settings`, as read from the file at
// `path`. OK writes what the player changed into the file as it is on disk
// then; Cancel, or OK with nothing changed, writes nothing.
void SetupProgram(const std::string& path, const platform::Settings& settings);

// The settings screen over a running game (the window's settings key): the
// game's machine and toolkit state are put aside and come back unchanged,
// its clock stands meanwhile. OK writes what changed into the file at `path`
// (none when empty) as SetupProgram does, puts the choices into `settings`
// and returns true; Cancel, or nothing changed, returns false.
bool ChangeSettingsAside(const std::string& path, platform::Settings& settings);

}  // namespace setup
