// Sound effects as music strings, and the plain clicks.
#pragma once

namespace torveld3 {

// Builds NoteText(0..84).
void BuildNoteText();
// Plays effect 0..28 (note used by some); silent while SoundOn is 0.
void PlaySound(int effect, int note);
// A click of the given pitch (0.1 clock tick); silent while SoundOn is 0.
void PlayTone(int frequency_hz);

}  // namespace torveld3
