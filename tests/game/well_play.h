// Playing the small well of core_well_fixture.h as a player does: the keys
// come from the script, the piece loop reads them, and what the player sees
// and hears is read after the run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core_well_fixture.h"
#include "platform/harness.h"
#include "torveld3/game_loop.h"
#include "torveld3/piece.h"

namespace torveld3::testing {

// Puts a piece into the well and draws it.
inline void PlacePieceAt(int shape, int x, int y, int code) {
    G.CurrentPiece = {static_cast<int16_t>(shape), 0, static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<int16_t>(code)};
    DrawPiece(shape, 0, x, y, code);
}

// Every deadline of the piece loop far ahead: only the keys act, unless a
// case brings a deadline near.
inline void HoldTheClock() {
    const float later = SysTimer() + 1000.0f;
    G.FallDeadline = G.JobDeadline = G.CountdownDeadline = G.EventDeadline = later;
}

// Sound on, in the background, as the game's start leaves it.
inline void SoundOnAsAtTheStart() {
    G.SoundOn = 1;
    PlaySound(kSoundSwitchedOn, 0);
}

// Runs the piece loop on the script's keys until the piece lands, then
// waits for the script to run out. `setup` prepares the well; the run must
// use the script up. Returns whether the loop reported the landing.
inline bool PlayInWell(const std::function<void()>& setup, std::string_view script,
                       std::source_location where = std::source_location::current()) {
    bool landed = false;
    RunInWell(
        [&] {
            setup();
            while (PiecePass() != PassResult::kLanded) {}
            landed = true;
            for (;;) SysInkey();
        },
        script, torveld_test::kScriptUsedUp, where);
    return landed;
}

// The music strings the run sent, and the tones as "tone HZ TICKS", after
// the first `skip` requests.
inline std::vector<std::string> SoundsSent(std::size_t skip = 0) {
    std::vector<std::string> sent;
    const auto requests = platform::SoundRequests();
    for (std::size_t i = skip; i < requests.size(); ++i) {
        const auto& r = requests[i];
        sent.push_back(r.music.empty() ? "tone " + std::to_string(static_cast<int>(r.frequency_hz)) + " " +
                                             std::to_string(r.ticks).substr(0, 3)
                                       : r.music);
    }
    return sent;
}

}  // namespace torveld3::testing
