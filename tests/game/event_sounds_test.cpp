// What the player hears when something happens in play: the keys pressed,
// landings, rows, items, the countdown of a special, the end of a game;
// and how long the notes after a change of level last.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "torveld3/bonus.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/tile_codes.h"
#include "well_play.h"

namespace torveld3 {
namespace {

using namespace testing;
using Sounds = std::vector<std::string>;

// The sounds of the table of effects, as the player hears them.
const std::string kLevelUpTune = "MBO1L64 FA>C L4N0L64FA>C L4N0L64<<B>DF+B";
const std::string kPreviewTune = "MBl64n1n13n1n13n1n13 l64o1f>>a>>c>>e";
const std::string kReserveTune = "MBl64 o5bagfedc <bagfedc <<bagfedc";
const std::string kGunTune = "MBl64n80n79n78n77n76n75n74n73n72";
const std::string kHitTune = "MBl16o3n0 l64f#g l16n0 l64f#g l16n0 l64f#g l16n0 l64f#g";
const std::string kLetterTune = "O1L32CEG >>C<< CEG >>E<< CEG >>G<< CEG >>>C<<<";
const std::string kBonusGoneTune = "O6L64A<A<A<A<A";
const std::string kGunTakenTune = "MBl32n1n2n3n4n5n6n7";
const std::string kGameOverTune = "o2L8 ge-l16DC<b>DL64C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C";

// The dot of the small well, one cell at box (1, 1): from (5, 4) it covers
// column 5, and Right drops it to row 22 (piece x 21), a landing note of
// 1 - 21 + 32 = 12.
constexpr int kColumn = 5;

// Plays the dot with the sound on and the clock held, after `setup`.
void PlayADot(const std::function<void()>& setup, const std::string& script) {
    PlayInWell(
        [&] {
            PlacePieceAt(kDot, 5, 4, kYellowBlock);
            HoldTheClock();
            SoundOnAsAtTheStart();
            setup();
        },
        script);
}

// An item lying where the dropped dot comes to rest, as the bonus.
void BonusUnderTheDrop(int code) {
    G.Background(22, kColumn) = static_cast<int16_t>(code);
    G.BonusCode = static_cast<int16_t>(code);
    G.BonusX = 22;
    G.BonusY = kColumn;
}

// Special 35 in force, its next count due now.
void CountdownDueAt(int count) {
    G.ActiveSpecial = kTwins;
    G.SpecialCountdown = static_cast<int16_t>(count);
    G.CountdownDeadline = SysTimer();
}

struct EventCase {
    const char* what;
    std::function<void()> setup;  // after a dot at (5, 4), the sound on and the clock held
    const char* script;
    Sounds heard;  // after the start's "MBL64"
};

TEST(EventSounds, EachEventPlaysItsOwnSound) {
    const EventCase cases[] = {
        {"L raises the level: its tune, then the new tempo",
         [] { G.Level = 1; },
         "key L\n",
         {kLevelUpTune, "MBL64t 129"}},
        {"L at level 98: the tempo of level 99",
         [] { G.Level = 98; },
         "key l\n",
         {kLevelUpTune, "MBL64t 201"}},
        {"L at level 99 is silent", [] { G.Level = 99; }, "key L\n", {}},
        {"End switches the preview", [] {}, "key End\nwait 0.2\nkey End\n", {kPreviewTune, kPreviewTune}},
        {"Ins uses a charge", [] { G.ReserveCount = 1; }, "key Ins\nwait 0.2\nkey Ins\n", {kReserveTune}},
        {"F fires the gun", [] { G.GunKind = kBugSpray; }, "key F\nwait 0.2\nkey f\n", {kGunTune, kGunTune}},
        {"F without a gun is silent", [] {}, "key F\n", {}},
        {"the shot hits an eater",
         [] {
             G.GunKind = kLaserGun;
             G.Background(12, kColumn) = kEater;
             JobAdd(15, kJobEater, 12, kColumn);
         },
         "key f\n",
         {kGunTune, kHitTune}},
        {"S off is silent, S on sets the background play", [] {}, "key S\nwait 0.5\nkey s\n", {"MBL64"}},
        {"a landing: the note of the dot at row 22", [] {}, "key Right\n", {"L64n12"}},
        {"a landing of the bar at row 19",
         [] {
             ErasePiece(kDot, 0, 5, 4);
             PlacePieceAt(kBar, 0, 4, kYellowBlock);
         },
         "key Right\n",
         {"L64n17"}},
        {"a full row: the minor chord of row 22, then the faster tempo",
         [] {
             G.FallInterval = 0.2971f;
             FillRow(22, {kColumn});
         },
         "key Right\n",
         {"L64n12", "L32n7", "n10", "n14", "n19", "MBL64t 134"}},
        {"the eighth row raises the level",
         [] {
             G.Level = 1;
             G.FallInterval = 0.2971f;
             G.RowsThisLevel = 7;
             FillRow(22, {kColumn});
         },
         "key Right\n",
         {"L64n12", "L32n7", "n10", "n14", "n19", "MBL64t 134", kLevelUpTune, "MBL64t 129"}},
        {"a letter of the word",
         [] { G.Background(22, kColumn) = G.CharTile('R'); },
         "key Right\n",
         {"L64n12", kLetterTune}},
        {"the last letter completes the word: its three tunes",
         [] {
             for (int i = 1; i <= 4; ++i) G.WordTaken(i) = 1;  // of "BRASS"
             G.Background(22, kColumn) = G.CharTile('S');
         },
         "key Right\nwait 1\nkey q\n",
         {"L64n12", kLetterTune, "O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-", "O1L32 FA>C FA>C FA>C FA>C FA>C F",
          "O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-"}},
        {"a points item: the major chord of its code",
         [] { G.Background(22, kColumn) = kPointsItemWorth1 + 2; },
         "key Right\n",
         {"L64n12", "L32n12", "n16", "n19", "n24"}},
        {"a gun taken from the bonus",
         [] { BonusUnderTheDrop(kBugSpray); },
         "key Right\n",
         {"L64n12", kBonusGoneTune, kGunTakenTune}},
        {"a special begins with a click of 400 Hz",
         [] { BonusUnderTheDrop(kTwins); },
         "key Right\n",
         {"L64n12", kBonusGoneTune, "tone 400 0.1"}},
        {"a bonus placed", [] { PlaceBonus(); }, "", {"O1L64A>A>A>A"}},
        {"a bonus taken out",
         [] {
             BonusUnderTheDrop(kBugSpray);
             RemoveBonus();
         },
         "",
         {kBonusGoneTune}},
        {"a bonus going off: its tune, the bonus gone, the special's click",
         [] {
             BonusUnderTheDrop(kTwins);
             TriggerBonus();
         },
         "",
         {"MBl32o1a>a>a>a<a<a<a<a", kBonusGoneTune, "tone 400 0.1"}},
        {"a gun's time runs out",
         [] {
             G.GunKind = kBugSpray;
             JobAdd(1, kJobGunExpiry, 0, 0);
             G.JobDeadline = SysTimer();
         },
         "",
         {"MBl32n7n6n5n4n3n2n1"}},
        {"a countdown step: the note of the count after it", [] { CountdownDueAt(9); }, "", {"L64n32n40"}},
        {"the countdown's end: a click of 600 Hz", [] { CountdownDueAt(0); }, "", {"tone 600 0.1"}},
        {"a fall step of the two-way arrow: a high note, then the tempo of its slow fall",
         [] {
             G.ActiveSpecial = kTwoWayArrow;
             G.FallInterval = 1.0f;
             G.FallDeadline = SysTimer();
         },
         "",
         {"t255O6L64e", "MBL64t 128"}},
    };
    for (const auto& c : cases) {
        PlayADot(c.setup, std::string(c.script) + "wait 0.5\n");
        EXPECT_EQ(SoundsSent(1), c.heard) << c.what;
    }
}

TEST(EventSounds, TheEndOfAGamePlaysItsTune) {
    RunInWell(
        [] {
            SoundOnAsAtTheStart();
            G.NextPiece = {kSquare, kRedBlock};
            for (int y = 1; y <= 10; ++y) G.PlayField(1, y) = kGreyBlock;  // nowhere to enter
            if (!SpawnPiece()) GameOver();
            for (;;) SysInkey();
        },
        "wait 0.5\nkey Enter\nwait 0.5\n", torveld_test::kScriptUsedUp);
    EXPECT_EQ(SoundsSent(1), Sounds{kGameOverTune});
}

// The notes that follow a change of level last as the new tempo says: a
// note of length 64 at tempo T sounds 7/8 of 4 x 60 / T / 64 seconds. The
// level's own tune still plays at the tempo before it.
TEST(EventSounds, ALevelChangeLeavesItsTempoForTheNextSound) {
    const auto sounding = [](int tempo) { return 4 * 60.0 / tempo / 64 * 7 / 8; };
    const struct {
        int level;
        double tune_note_s, landing_note_s;
    } cases[] = {
        {1, sounding(120), sounding(129)},  // the machine's own tempo of 120 before
        {50, sounding(120), sounding(166)},
        {98, sounding(120), sounding(201)},
    };
    for (const auto& c : cases) {
        PlayADot([&] { G.Level = static_cast<int16_t>(c.level); }, "key L\nwait 0.2\nkey Right\nwait 3\n");
        const auto tones = platform::HeardTones();
        ASSERT_GE(tones.size(), 2u) << c.level;
        EXPECT_NEAR(tones.front().end_s - tones.front().start_s, c.tune_note_s, 1e-9) << c.level;
        EXPECT_NEAR(tones.back().end_s - tones.back().start_s, c.landing_note_s, 1e-9) << c.level;
        EXPECT_EQ(SoundsSent().back(), "L64n12") << "the landing note comes last";
    }
}

}  // namespace
}  // namespace torveld3
