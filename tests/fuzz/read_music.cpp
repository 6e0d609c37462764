// A music string as SysPlay reads it, in two halves so that the second is
// read in the state the first left. A string that is refused must leave
// the state as it was; one that is taken must give steps the speaker can
// play: finite, not negative, and tones in the range a note can have.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz_reader.h"
#include "platform/pc/music.h"

namespace {

void Check(std::string_view music, platform::MusicState& state) {
    const platform::MusicState before = state;
    std::vector<platform::MusicStep> steps;
    if (!platform::ParseMusic(music, state, steps)) {
        if (state.octave != before.octave || state.length != before.length || state.tempo != before.tempo ||
            state.articulation != before.articulation || state.background != before.background)
            fuzz::Finding("a refused string changed the state");
        return;
    }
    const double lowest = platform::NoteFrequency(1) / 2, highest = platform::NoteFrequency(84) * 2;
    for (const auto& s : steps) {
        const bool tone = s.frequency_hz == 0 || (s.frequency_hz >= lowest && s.frequency_hz <= highest);
        if (!std::isfinite(s.sound_s) || !std::isfinite(s.silence_s) || s.sound_s < 0 || s.silence_s < 0 ||
            !tone)
            fuzz::Finding("a step of " + std::to_string(s.frequency_hz) + " Hz, " +
                          std::to_string(s.sound_s) + " s and " + std::to_string(s.silence_s) +
                          " s of silence");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string music = fuzz::Text(data, size);
    platform::MusicState state;
    Check(std::string_view(music).substr(0, size / 2), state);
    Check(std::string_view(music).substr(size / 2), state);
    return 0;
}
