/*
 * Runs the game from a polling loop: GameLoop prepares the run, then alternates NewGame and
 * PlayGame, which spawns a piece and repeats PiecePass until it lands or the player abandons the
 * game. A pass reads at most one key and then checks deadlines in G against SysTimer, so the jobs,
 * the fall, the countdown and the random events each keep their own pace. In the coordinates, x
 * runs along the fall and y across the well.
 */
#include "torveld3/game_loop.h"

#include <cmath>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/bonus.h"
#include "torveld3/configure.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"
#include "torveld3/landing.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/message.h"
#include "torveld3/piece.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/title.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

constexpr float kJobInterval = 0.1f;
constexpr float kCountdownInterval = 2.0f;
constexpr float kEventInterval = 4.0f;
constexpr float kDay = 86400.0f;

const std::string kEnter = "\r";
// The control keys the game reads besides their letters.
const std::string kCtrlP = "\x10";
const std::string kCtrlR = "\x12";
const std::string kCtrlS = "\x13";
const std::string kCtrlX = "\x18";
// The game-over piece cycles through tiles 0..52.
constexpr int kGameOverTiles = 53;

void ShowAndWait(const char* text) {
    std::string message = text;
    ShowMessage(message, /*waitForKey=*/1, /*restore=*/1);
}

PassResult Land() {
    LandPiece();
    return PassResult::kLanded;
}

// While the two-way arrow is active the key steps it forward, and a refused step lands it.
// Otherwise the piece drops and its fall is made due now, so FallStep in the same pass need not
// wait out the rest of FallInterval.
PassResult PressRight() {
    if (G.ActiveSpecial == kTwoWayArrow) {
        StepForward();
        return G.StepBlocked == 1 ? Land() : PassResult::kContinue;
    }
    HardDrop();
    G.FallDeadline = SysTimer();
    return PassResult::kContinue;
}

PassResult PressLeft() {
    if (G.ActiveSpecial != kTwoWayArrow) return PassResult::kContinue;
    StepBack();
    return G.StepBlocked == 1 ? Land() : PassResult::kContinue;
}

void UseReserve() {
    if (G.ReserveCount <= 0) return;
    PlaySound(kReserveUsed, 0);
    --G.ReserveCount;
    DrawReserve();
    SettleAll();
}

void TogglePreview() {
    PlaySound(kPreviewSwitched, 0);
    G.PreviewOn = static_cast<int16_t>(1 - G.PreviewOn);
    DrawPreview();
}

// Time spent away from the well does not count against its deadlines.
template <typename Away>
void Paused(Away away) {
    // Must be taken before away runs, since ShiftDeadlines measures the time left on each deadline
    // from this moment.
    G.PauseStart = SysTimer();
    away();
    ShiftDeadlines();
}

void ToggleSound() {
    G.SoundOn = static_cast<int16_t>(1 - G.SoundOn);
    std::string message = G.SoundOn == 0 ? "SOUND OFF" : "SOUND ON";
    ShowMessage(message, /*waitForKey=*/0, /*restore=*/1);
    PlaySound(kSoundSwitchedOn, 0);
}

// Runs one slot per tick, so a round of 256 slots takes at least 25.6 seconds. The next deadline
// counts from now, so ticks missed in a slow pass are not caught up. JobTick still names the
// running slot during RunJob and wraps from 255 to 0.
void JobTickStep() {
    if (SysTimer() < G.JobDeadline) return;
    G.JobDeadline = SysTimer() + kJobInterval;
    RunJob(G.JobTick);
    G.JobTick = static_cast<int16_t>((G.JobTick + 1) % kJobSlots);
}

PassResult FallStep() {
    if (SysTimer() < G.FallDeadline) return PassResult::kContinue;
    G.FallDeadline = SysTimer() + G.FallInterval;
    if (G.ActiveSpecial != kNoSpecial) SpecialTickBefore();
    FallingPiece& p = G.CurrentPiece;
    if (FitsAt(p.shape, p.rotation, p.x + 1, p.y) == 0) return Land();
    // The piece has to be erased before x changes, while its old position is still known.
    ErasePiece(p.shape, p.rotation, p.x, p.y);
    ++p.x;
    DrawPiece(p.shape, p.rotation, p.x, p.y, p.code);
    if (G.ActiveSpecial != kNoSpecial) SpecialTickAfter();
    if (G.BonusMystery == 1) ChangeBonus();
    return PassResult::kContinue;
}

// Zero still gets its own interval: from 1 the next step shows 0, and the one after takes the
// count to -1 and ends the special.
void CountdownStep() {
    if (G.ActiveSpecial == kNoSpecial || SysTimer() < G.CountdownDeadline) return;
    G.CountdownDeadline = SysTimer() + kCountdownInterval;
    --G.SpecialCountdown;
    if (G.SpecialCountdown < 0) {
        EndSpecial();
    } else {
        PlaySound(kCountdownStep, 4 * G.SpecialCountdown);
        DrawSpecialIndicator();
    }
}

void EventStep() {
    if (SysTimer() < G.EventDeadline) return;
    G.EventDeadline = SysTimer() + kEventInterval;
    RandomEvent();
}

// The clock wraps to 0 at midnight, so a deadline taken before then lies
// almost a day ahead. It is carried back by a day and falls due when it
// would have; making every deadline due on every pass instead dropped the
// pieces at the machine's speed and lost the game.
void MidnightGuard() {
    // For example, a deadline of about 86400.2 seen at 0.1 lies more than 43200 seconds ahead and
    // becomes about 0.2. The half-day margin is far above the intervals used here.
    const float now = SysTimer();
    for (float* d : {&G.EventDeadline, &G.JobDeadline, &G.CountdownDeadline, &G.FallDeadline})
        if (*d - now > kDay / 2) *d -= kDay;
}

// One game from the first spawn to game over or Ctrl+R.
void PlayGame() {
    for (;;) {
        if (!SpawnPiece()) {
            GameOver();
            return;
        }
        PassResult result = PassResult::kContinue;
        while (result == PassResult::kContinue) result = PiecePass();
        if (result == PassResult::kAbandon) return;
    }
}

void PrepareRun() {
    Configure();
    LoadShapes();
    ReadHighScores();
    G.PreviewOn = 0;
    FillDirections();
    BuildNoteText();
    PlaySound(kSoundSwitchedOn, 0);
    SetGraphicsMode();
    SysRandomize(SysTimer());
}

}  // namespace

// Scales a draw and adds 1: with n = 7, a draw of 0.5 gives floor(3.5) + 1 = 4. The cap covers a
// draw that reaches 1, which would otherwise give n + 1.
int RandomInt(int n) {
    const int k = static_cast<int>(std::floor(n * static_cast<double>(SysRandom()))) + 1;
    return k > n ? n : k;
}

// Near midnight the deadline can lie beyond the clock's last value and would never be reached, so
// a reading under one second also ends the wait. A Delay begun in that first second therefore
// returns at once.
void Delay(float seconds) {
    const float deadline = SysTimer() + seconds;
    for (;;) {
        const float now = SysTimer();
        if (now >= deadline || now < 1.0f) return;
    }
}

void FlushKeys() {
    for (int i = 0; i < 20; ++i) SysInkey();
}

void ConfirmExit() {
    for (;;) {
        std::string key = "EXIT TO DOS? Y/N";
        ShowMessage(key, /*waitForKey=*/1, /*restore=*/1);
        if (key == "Y" || key == "y") {
            SysCls();
            SysSetMode(kTextScreen);
            SysEnd(0);
        }
        if (key == G.KeyEsc || key == "N" || key == "n") return;
    }
}

void SetKeyStrings() {
    using general::ExtendedKey;
    G.KeyUp = ExtendedKey(kScanUp);
    G.KeyDown = ExtendedKey(kScanDown);
    G.KeyLeft = ExtendedKey(kScanLeft);
    G.KeyRight = ExtendedKey(kScanRight);
    G.KeyEnd = ExtendedKey(kScanEnd);
    G.KeyInsert = ExtendedKey(kScanInsert);
    G.KeyEsc = std::string(1, '\x1b');
    G.KeyBackspace = std::string(1, '\b');
}

// Code and shape are copied before ChooseNextPiece replaces NextPiece. When the spawn is refused,
// the following piece has already been chosen.
bool SpawnPiece() {
    FallingPiece& p = G.CurrentPiece;
    p.code = G.NextPiece.code;
    DrawStatus();
    p.shape = G.NextPiece.shape;
    ChooseNextPiece();
    DrawPreview();
    p.x = 0;
    // A shape spans up to four columns, so a start in 1..7 keeps it within columns 1..10.
    p.y = static_cast<int16_t>(RandomInt(7));
    p.rotation = 0;
    if (FitsAt(p.shape, p.rotation, p.x, p.y) == 0) return false;
    DrawPiece(p.shape, p.rotation, p.x, p.y, p.code);
    G.FallDeadline = SysTimer() + G.FallInterval;
    FlushKeys();
    return true;
}

PassResult HandleKey(const std::string& key) {
    const FallingPiece& p = G.CurrentPiece;
    if (key == " ") {
        if (p.code != kLockedBlock) TurnBack();
    } else if (key == kEnter) {
        TurnBack();
    } else if (key == G.KeyUp) {
        MoveUp();
    } else if (key == G.KeyDown) {
        MoveDown();
    } else if (key == G.KeyRight) {
        return PressRight();
    } else if (key == G.KeyLeft) {
        return PressLeft();
    } else if (key == "l" || key == "L") {
        LevelUp();
    } else if (key == G.KeyEnd) {
        TogglePreview();
    } else if (key == G.KeyInsert) {
        UseReserve();
    } else if (key == "F" || key == "f") {
        if (G.GunKind != kNoGun) FireGun();
    } else if (key == "x" || key == "X" || key == kCtrlX) {
        SysEnd(0);
    } else if (key == "P" || key == "p" || key == kCtrlP) {
        Paused([] { ShowAndWait("GAME PAUSED"); });
    } else if (key == G.KeyEsc) {
        Paused(ConfirmExit);
    } else if (key == "B" || key == "b") {
        Paused(BossScreen);
    } else if (key == "S" || key == "s" || key == kCtrlS) {
        ToggleSound();
    } else if (key == kCtrlR) {
        return PassResult::kAbandon;
    }
    return PassResult::kContinue;
}

// A key that lands the piece or abandons the game ends the pass before any deadline is checked. A
// landing in FallStep likewise leaves the countdown and the random event to a later pass.
PassResult PiecePass() {
    const std::string key = SysInkey();
    if (!key.empty()) {
        const PassResult result = HandleKey(key);
        if (result != PassResult::kContinue) return result;
    }
    JobTickStep();
    if (FallStep() == PassResult::kLanded) return PassResult::kLanded;
    CountdownStep();
    EventStep();
    MidnightGuard();
    return PassResult::kContinue;
}

// Keeps what each deadline had left when the pause began: 100.2 with a PauseStart of 100.0 becomes
// 130.2 when the clock reads 130.0. Both old values predate the pause, so midnight passing during
// it does no harm.
void ShiftDeadlines() {
    const float now = SysTimer();
    for (float* d : {&G.JobDeadline, &G.FallDeadline, &G.CountdownDeadline, &G.EventDeadline})
        *d = now + (*d - G.PauseStart);
}

void GameOver() {
    std::string message = "\x92 GAME OVER! \x92| |PRESS ENTER";
    ShowMessage(message, /*waitForKey=*/0, /*restore=*/0);
    FallingPiece& p = G.CurrentPiece;
    DrawPiece(p.shape, p.rotation, p.x, p.y, p.code);
    PlaySound(kGameOver, 0);
    DrawStatus();
    std::string key;
    do {
        DrawPiece(p.shape, p.rotation, p.x, p.y, p.code);
        // The code runs up to 52 and returns to 0; a higher one joins the cycle through the
        // remainder, as 60 gives 61 % 53 = 8.
        p.code = static_cast<int16_t>((p.code + 1) % kGameOverTiles);
        key = SysInkey();
        ErasePiece(p.shape, p.rotation, p.x, p.y);
        Delay(0.01f);
    } while (key != kEnter);
}

void GameLoop() {
    PrepareRun();
    for (;;) {
        NewGame();
        PlayGame();
    }
}

}  // namespace torveld3
