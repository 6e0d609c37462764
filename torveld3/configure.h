// Start-up on the text screen: the command-line help, the diskette question,
// the configuration file and the configuration dialog.
#pragma once

namespace torveld3 {

// Sets GraphicsMode, SoundOn and WriteProtected for the run (and resets the
// high scores on request), or ends the program (help text, Esc).
void Configure();

// Sets GraphicsMode and SoundOn from the first line of TORVELD3.CFG, each
// left as it was when the line names none of its values.
void ReadConfigFile();

}  // namespace torveld3
