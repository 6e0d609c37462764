// Start-up on the text screen: the command-line help, the diskette question,
// the configuration file and the configuration dialog.
#pragma once

namespace torveld3 {

// Sets GraphicsMode, SoundOn and WriteProtected for the run (and resets the
// high scores on request), or ends the program (help text, Esc).
void Configure();

}  // namespace torveld3
