// The title screen before every game: the four best scores, the name entry
// for a new one, the saved table, the starting level, the instructions and
// the exit question.
#pragma once

#include <cstdint>
#include <string>

namespace torveld3 {

// Reads the eight lines of TORVELD3.HSC into HighNames/HighScores(1..4).
void ReadHighScores();
// Shows the title screen; returns when the player chooses to play.
void TitleScreen();

// The place 1..4 a score earns in the table, 5 for none; an equal score goes
// below the one already there.
int HighScoreRank(int32_t score);
// The numeric value of a score text: its leading digits, 0 for none.
int64_t ScoreValue(const std::string& text);
// One table line, "| " + name + fill + " " + score + " |"; 24 characters
// when name and score together have at most 19.
std::string HighScoreLine(const std::string& name, const std::string& score);
// Cuts an entry read from the file so that its line fits the screen.
void FitHighScoreEntry(std::string& name, std::string& score);

}  // namespace torveld3
