// Music strings: the notes and rests a string stands for, and the player's
// state that carries over from one string to the next.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

enum class Articulation { kNormal, kLegato, kStaccato };

struct MusicState {
    int octave = 4;
    int length = 4;   // 1 = whole note .. 64
    int tempo = 120;  // quarter notes a minute
    Articulation articulation = Articulation::kNormal;
    bool background = false;
};

// One step of the music: a tone of `sound_s` (none at frequency 0) followed
// by `silence_s` of silence.
struct MusicStep {
    double frequency_hz = 0;
    double sound_s = 0;
    double silence_s = 0;
};

// Equal temperament with the A of octave 2 (note 34) at 440 Hz, so octave 2
// begins with middle C: note 1 is the C of octave 0 (65.41 Hz), note 84 the
// B of octave 6 (7902 Hz).
double NoteFrequency(int note);

// Reads a string; false when it is not valid (then `state` is unchanged).
bool ParseMusic(std::string_view music, MusicState& state, std::vector<MusicStep>& steps);

}  // namespace platform
