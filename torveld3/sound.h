// Sound effects as music strings, and the plain clicks.
#pragma once

#include <string>
#include <vector>

namespace torveld3 {

// Builds NoteText(0..84).
void BuildNoteText();
// The music strings of an effect, in the order played; none outside 0..28.
std::vector<std::string> EffectStrings(int effect, int note);
// The tempo effect 26 sets for the current FallInterval, 128..255.
int EffectTempo();

// Plays effect 0..28 (note used by some); silent while SoundOn is 0.
void PlaySound(int effect, int note);
// A click of the given pitch (0.1 clock tick); silent while SoundOn is 0.
void PlayTone(int frequency_hz);

}  // namespace torveld3
