// The key table of the piece loop, the deadlines' shift after a pause and
// the midnight guard.
#include <gtest/gtest.h>

#include <string>

#include "core_well_fixture.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/piece.h"

namespace torveld3 {
namespace {

using namespace testing;

// Draws the piece as well, unlike SetPiece in effects_well.h, which only fills in CurrentPiece.
void PlacePiece(int shape, int x, int y, int code) {
    G.CurrentPiece = {static_cast<int16_t>(shape), 0, static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<int16_t>(code)};
    DrawPiece(shape, 0, x, y, code);
}

// The fields from result on are what is expected after the key, for a bar that starts at rotation
// 0 and x 5.
struct KeyCase {
    const char* what;
    std::string key;  // a key string; "Right"/"Left"/... replaced below
    int code, special;
    PassResult result;
    int rotation, x;
};

TEST(HandleKey, TurnsStepsAndDrops) {
    // Rotations run from 0 to 3, so one turn back from 0 gives 3. The bar's foremost cell lies
    // three rows ahead of its x, which is why a drop to floor row 22 leaves x at 19.
    const KeyCase cases[] = {
        {"Space turns back", " ", kYellowBlock, kNoSpecial, PassResult::kContinue, 3, 5},
        {"Space leaves code 136 alone", " ", kLockedBlock, kNoSpecial, PassResult::kContinue, 0, 5},
        {"Enter turns code 136", "\r", kLockedBlock, kNoSpecial, PassResult::kContinue, 3, 5},
        {"Right drops to the floor", "Right", kYellowBlock, kNoSpecial, PassResult::kContinue, 0, 19},
        {"Right under special 34 steps", "Right", kYellowBlock, kTwoWayArrow, PassResult::kContinue, 0, 6},
        {"Left without special 34 does nothing", "Left", kYellowBlock, kNoSpecial, PassResult::kContinue, 0,
         5},
        {"Left under special 34 steps back", "Left", kYellowBlock, kTwoWayArrow, PassResult::kContinue, 0, 4},
        {"Ctrl+R abandons the game", "\x12", kYellowBlock, kNoSpecial, PassResult::kAbandon, 0, 5},
        {"an unknown key is ignored", "q", kYellowBlock, kNoSpecial, PassResult::kContinue, 0, 5},
    };
    for (const auto& c : cases) {
        RunInWell([&] {
            // The names in the table are placeholders; the real codes of the arrow keys are read
            // from G when the case runs.
            const std::string key = c.key == "Right" ? G.KeyRight : c.key == "Left" ? G.KeyLeft : c.key;
            G.ActiveSpecial = static_cast<int16_t>(c.special);
            PlacePiece(kBar, 5, 4, c.code);
            EXPECT_EQ(HandleKey(key), c.result) << c.what;
            EXPECT_EQ(G.CurrentPiece.rotation, c.rotation) << c.what;
            EXPECT_EQ(G.CurrentPiece.x, c.x) << c.what;
        });
    }
}

TEST(HandleKey, BlockedStepUnderSpecial34Lands) {
    RunInWell([] {
        G.ActiveSpecial = kTwoWayArrow;
        // At x 19 the bar already touches the floor, so the step to the right is blocked and lands
        // it where it is.
        PlacePiece(kBar, 19, 4, kYellowBlock);
        EXPECT_EQ(HandleKey(G.KeyRight), PassResult::kLanded);
        EXPECT_EQ(G.PlayField(22, 5), kYellowBlock);

        PlacePiece(kBar, 3, 4, kBlueBlock);
        // Placed right behind the bar's cell at (3, 5), so that a step to the left is blocked by a
        // block and lands the piece too.
        G.PlayField(2, 5) = kRedBlock;
        EXPECT_EQ(HandleKey(G.KeyLeft), PassResult::kLanded);
        EXPECT_EQ(G.PlayField(3, 5), kBlueBlock);

        // The exception: the entry edge also stops a step to the left, but the piece stays in
        // play.
        PlacePiece(kBar, 0, 7, kBlueBlock);
        EXPECT_EQ(HandleKey(G.KeyLeft), PassResult::kContinue) << "at the entry edge";
    });
}

TEST(HandleKey, RightLandsWithinTheSamePass) {
    RunInWell([] {
        PlacePiece(kSquare, 0, 4, kYellowBlock);
        G.FallDeadline = SysTimer() + 10.0f;
        // With every deadline ten seconds away, the landing in the next PiecePass can only come
        // from the key.
        G.JobDeadline = G.CountdownDeadline = G.EventDeadline = SysTimer() + 10.0f;
        EXPECT_EQ(HandleKey(G.KeyRight), PassResult::kContinue);
        EXPECT_EQ(PiecePass(), PassResult::kLanded);
        EXPECT_EQ(G.PlayField(22, 5), kYellowBlock);
        // A landed piece scores one point for each cell, and the square has four.
        EXPECT_EQ(G.Score, 4);
    });
}

TEST(HandleKey, PanelKeys) {
    RunInWell([] {
        PlacePiece(kBar, 5, 4, kYellowBlock);
        G.Level = 3;
        HandleKey("L");
        EXPECT_EQ(G.Level, 4);

        HandleKey(G.KeyEnd);
        EXPECT_EQ(G.PreviewOn, 1);
        HandleKey(G.KeyEnd);
        EXPECT_EQ(G.PreviewOn, 0);

        HandleKey(G.KeyInsert);
        EXPECT_EQ(G.ReserveCount, 0) << "no charge to use";
        G.ReserveCount = 2;
        // Using a charge lowers the count from 2 to 1, and the panel follows: the picture at 8
        // stays and the one at 9 is emptied.
        HandleKey(G.KeyInsert);
        EXPECT_EQ(G.ReserveCount, 1);
        EXPECT_EQ(TileShown(8, 13), kLightning);
        EXPECT_EQ(TileShown(9, 13), kEmptyCell);
    });
}

TEST(HandleKey, XEndsTheProgramWithoutAQuestion) {
    // Captured by reference, so the test can still read it after the run. It must stay false,
    // because the key has to end the program before HandleKey returns.
    bool wentOn = false;
    const int status = RunInWell(
        [&] {
            PlacePiece(kBar, 5, 4, kYellowBlock);
            HandleKey("x");
            wentOn = true;
        },
        "", torveld_test::EndsWith(0));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(wentOn);
}

TEST(HandleKey, EscAsksAndNoReturnsToTheGame) {
    bool returned = false;
    const int status = RunInWell(
        [&] {
            PlacePiece(kBar, 5, 4, kYellowBlock);
            // The script answers this first question with q, which has no effect, and then with n,
            // which leads back into the game. The second Esc gets the capital Y and must not
            // return.
            HandleKey(G.KeyEsc);
            returned = true;
            HandleKey(G.KeyEsc);
            ADD_FAILURE() << "Y did not end the program";
        },
        "wait 1\nkey q\nwait 1\nkey n\nwait 1\nkey Y\n", torveld_test::EndsWith(0));
    EXPECT_TRUE(returned);
    EXPECT_EQ(status, 0);
}

TEST(HandleKey, SSwitchesTheSoundBothWays) {
    RunInWell(
        [] {
            PlacePiece(kBar, 5, 4, kYellowBlock);
            // The values go 0, 1, 0, 1, so each of the three key codes switches the sound over
            // instead of setting it to a fixed state.
            G.SoundOn = 0;
            HandleKey("s");
            EXPECT_EQ(G.SoundOn, 1);
            HandleKey("S");
            EXPECT_EQ(G.SoundOn, 0);
            HandleKey("\x13");  // Ctrl+S
            EXPECT_EQ(G.SoundOn, 1);
        },
        "wait 10\n");
}

// A piece in the well and every deadline of the pass far ahead; a test
// makes the one it is about due. Returns the time of now.
float QuietPass() {
    PlacePiece(kBar, 5, 4, kYellowBlock);
    const float now = SysTimer();
    // Writes all four deadlines, so a test has to make its own one due after this call.
    G.FallDeadline = G.JobDeadline = G.CountdownDeadline = G.EventDeadline = now + 100.0f;
    return now;
}

// A pass runs each of its deadlines when due, and only then.
TEST(PiecePass, TheJobTickRunsTheDueSlotAndMovesOn) {
    RunInWell([] {
        const float now = QuietPass();
        G.JobTick = 7;
        G.Job(7) = kJobRedraw;
        G.JobX(7) = 12;
        G.JobY(7) = 4;
        PiecePass();
        EXPECT_EQ(G.JobTick, 7) << "not due yet";
        EXPECT_EQ(G.Job(7), kJobRedraw);
        // A due tick runs the slot that JobTick names and then moves on, here from 7 to 8. The
        // next tick is due 0.1 seconds later, so a round of the 256 slots takes 25.6 seconds.
        G.JobDeadline = now;
        PiecePass();
        EXPECT_EQ(G.JobTick, 8);
        EXPECT_EQ(G.Job(7), kNoJob) << "the slot's job ran";
        EXPECT_NEAR(G.JobDeadline - SysTimer(), 0.1f, 0.01f);
    });
}

TEST(PiecePass, TheCountdownStepsThenEndsTheSpecial) {
    RunInWell([] {
        const float now = QuietPass();
        G.ActiveSpecial = kSmilingFace;
        // The special outlives the step to 0 and ends at the step after it. Steps are two seconds
        // apart, so the displayed 0 still has two seconds to run.
        G.SpecialCountdown = 1;
        G.CountdownDeadline = now;
        PiecePass();
        EXPECT_EQ(G.SpecialCountdown, 0);
        EXPECT_NEAR(G.CountdownDeadline - SysTimer(), 2.0f, 0.01f);
        PiecePass();
        EXPECT_EQ(G.SpecialCountdown, 0) << "not due again yet";
        G.CountdownDeadline = SysTimer();
        PiecePass();
        EXPECT_EQ(G.ActiveSpecial, kNoSpecial) << "below 0 the special ends";
    });
}

TEST(ShiftDeadlines, APauseLeavesTheRemainingTimes) {
    RunInWell(
        [] {
            PlacePiece(kBar, 5, 4, kYellowBlock);
            const float now = SysTimer();
            G.JobDeadline = now + 0.1f;
            G.FallDeadline = now + 0.25f;
            G.CountdownDeadline = now + 1.5f;
            G.EventDeadline = now + 3.0f;
            // Waits for the key that the script sends after ten seconds. The longest time left is
            // three seconds, so without the shift all four deadlines would be overdue on return.
            HandleKey("p");
            const float later = SysTimer();
            EXPECT_GT(later - now, 9.0f) << "the pause lasted";
            EXPECT_NEAR(G.JobDeadline - later, 0.1f, 0.06f);
            EXPECT_NEAR(G.FallDeadline - later, 0.25f, 0.06f);
            EXPECT_NEAR(G.CountdownDeadline - later, 1.5f, 0.06f);
            EXPECT_NEAR(G.EventDeadline - later, 3.0f, 0.06f);
        },
        "wait 10\nkey a\n");
}

TEST(MidnightGuard, DeadlinesTakenBeforeMidnightFallDueAfterIt) {
    RunInWell(
        [] {
            while (SysTimer() > 10.0f) SysInkey();  // until the clock has been set
            PlacePiece(kBar, 0, 4, kYellowBlock);
            G.FallInterval = 0.3f;
            G.FallDeadline = 86390.0f;   // overdue when the clock wrapped
            G.EventDeadline = 86403.0f;  // three seconds after midnight
            const float after = SysTimer() + 0.5f;
            G.JobDeadline = after;  // taken after midnight
            // This pass only carries the deadlines over by taking off the 86400 seconds of a day:
            // 86390 becomes -10 and 86403 becomes 3. The job deadline, already small, is left as
            // it is.
            PiecePass();
            EXPECT_EQ(G.CurrentPiece.x, 0) << "nothing was due before the carry";
            EXPECT_FLOAT_EQ(G.FallDeadline, -10.0f);
            EXPECT_FLOAT_EQ(G.EventDeadline, 3.0f);
            EXPECT_FLOAT_EQ(G.JobDeadline, after);
            PiecePass();
            EXPECT_EQ(G.CurrentPiece.x, 1) << "the overdue fall step";
            // After the late step the next one is counted from the present time. Counted from -10
            // it would go to -9.7, -9.4 and so on, still overdue, and each of these passes would
            // move the piece.
            for (int pass = 0; pass < 5; ++pass) PiecePass();
            EXPECT_EQ(G.CurrentPiece.x, 1) << "one cell per FallInterval, not one per pass";
        },
        "clock 00:00:02\n");
}

TEST(Delay, AWaitAcrossMidnightEndsAtOnce) {
    RunInWell(
        [] {
            while (SysTimer() < 80000.0f) SysInkey();
            // Begun just before midnight, the wait would aim at about 86428, a value the clock
            // never shows because it restarts at 86400. A wait of full length would end about 28
            // seconds past midnight, which the bound below tells apart.
            Delay(30.0f);
            EXPECT_LT(SysTimer(), 2.0f);
        },
        "clock 23:59:58\nwait 40\n");
}

}  // namespace
}  // namespace torveld3
