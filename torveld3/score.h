// Score, level, the panel below the well, the target word, new games.
#pragma once

namespace torveld3 {

void AddScore(int n);
void DrawStatus();
void SetFallInterval();
void LevelUp();
void DrawPreview();
void DrawSpecialIndicator();
void DrawReserve();
// Draws the word strip; runs the completion when every character is taken.
void DrawWordStrip();
void BuildBlockKinds();
void DrawField();
void ClearField();
void NewGame();
// Blocks scattered over the deepest rows of a new game, more at higher levels.
void BuildStartingPile();

}  // namespace torveld3
