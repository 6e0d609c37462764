// The heartbeat: spawning, one pass of the piece loop (a key and four
// deadlines), game over; and the small helpers the whole game uses.
#pragma once

#include <string>

namespace torveld3 {

// 1..n with equal chances (n >= 1); the game's only source of chance.
int RandomInt(int n);
// Waits the given seconds on the clock; a wait across midnight ends at once.
void Delay(float seconds);
// Discards what 20 calls of SysInkey return.
void FlushKeys();
// Asks "EXIT TO DOS? Y/N" until answered; "Y" ends the program.
void ConfirmExit();
// Sets KeyUp, KeyDown, ... from the key codes.
void SetKeyStrings();

// What a pass of the piece loop (or one key of it) leaves for the loop.
enum class PassResult { kContinue, kLanded, kAbandon };

// Spawns the next piece; false when it does not fit (the game is over).
bool SpawnPiece();
// Handles one key of the key table.
PassResult HandleKey(const std::string& key);
// One pass: at most one key, then the job tick, the fall step, the
// countdown, the random event and the midnight guard.
PassResult PiecePass();
// Moves the four deadlines on by the time spent since PauseStart.
void ShiftDeadlines();
// The game-over message and the flicker until Enter.
void GameOver();

// Prepares the run, then plays game after game; never returns.
[[noreturn]] void GameLoop();

}  // namespace torveld3
