/*
 * Animates the finished word, then retires its index in WordUsed and draws another at random from
 * those still unmarked.
 */
#include "torveld3/word_completion.h"

#include "platform/sys.h"
#include "torveld3/display.h"
#include "torveld3/game_loop.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {

void RunWordCompletion() {
    PlaySound(kWordComplete, 0);
    FlushKeys();
    const int n = G.WordLength;
    do {
        for (int i = 1; i <= n; ++i) {
            DrawCell(kTreasure, 11 + i, 13);
            // With n = 5 the first pass lights columns 12 and 16; at i = 3 both sparks meet on 14.
            DrawCell(kTreasure, 12 + n - i, 13);
            G.WordTaken(i) = 0;
            Delay(0.01f);
            DrawCell(G.WordCodes(i), 11 + i, 13);
            DrawCell(G.WordCodes(n - i + 1), 12 + n - i, 13);
        }
    } while (SysInkey().empty());

    G.WordUsed(G.WordIndex) = 1;
    ++G.WordsDone;
    // Once every word is marked, the search below could never end, so all become free again, the
    // one just finished included.
    if (G.WordsDone >= kWordCount) {
        G.WordUsed.Fill(0);
        G.WordsDone = 0;
    }
    do {
        G.WordIndex = static_cast<int16_t>(RandomInt(kWordCount));
    } while (G.WordUsed(G.WordIndex) != 0);
    BuildBlockKinds();
    for (int i = 1; i <= G.WordLength; ++i) DrawCell(kEmptyCell, 11 + i, 13);
}

}  // namespace torveld3
