/*
 * Turns an effect number and an optional note into play strings and hands them to the platform's
 * player. PlaySound checks SoundOn, asks EffectStrings for the strings and plays them in order;
 * PlayTone bypasses the strings and sounds a plain frequency. Note numbers become text through the
 * NoteText table in G, so BuildNoteText has to run before an effect that uses notes. The tempo is
 * worked out afresh from FallInterval whenever a tempo string is built.
 */
#include "torveld3/sound.h"

#include <cmath>
#include <string>
#include <vector>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

// The play-string text of note k.
std::string Note(int k) { return G.NoteText(k); }

using Strings = std::vector<std::string>;

// A chord broken upwards: the first note sets the length.
Strings Chord(const char* length, int note, int third) {
    // The intervals are semitones: the third, then 7 and 12 above the first note. Note 24 with
    // third 4 gives "L32n24", "n28", "n31", "n36", a major chord; third 3 makes it minor. The top
    // note must stay within the 0..84 that BuildNoteText fills, so note may be at most 72.
    return {length + ("n" + Note(note)), "n" + Note(note + third), "n" + Note(note + 7),
            "n" + Note(note + 12)};
}

// "MBL64t 200": the tempo written with the blank of its sign.
std::string TempoString() { return "MBL64t" + general::NumberText(EffectTempo()); }

}  // namespace

int EffectTempo() {
    // Maps an interval of 0.3 to tempo 128 and rises by 127 for each 0.5 the interval shrinks: 0.1
    // gives 0.2 * 254 + 128 = 178.8, rounded to 179.
    double t = std::nearbyint((0.3 - static_cast<double>(G.FallInterval)) * 127.0 / 0.5 + 128.0);
    // Intervals above 0.3 would fall below 128 and those under -0.2 would pass 255, so both ends
    // are clamped before the cast to int.
    if (t > 255.0) t = 255.0;
    if (t < 128.0) t = 128.0;
    return static_cast<int>(t);
}

std::vector<std::string> EffectStrings(int effect, int note) {
    switch (effect) {
        case kSoundSwitchedOn:
            return {"MBL64"};
        case kBonusPlaced:
            return {"O1L64A>A>A>A"};
        case kBonusRemoved:
            return {"O6L64A<A<A<A<A"};
        case kLetterCollected:
            return {"O1L32CEG >>C<< CEG >>E<< CEG >>G<< CEG >>>C<<<"};
        case kUnusedRisingChords:
            return {"O1L64CEG >>>>C<<<< CEG >>>G<<< CEG >>>E<<< CEG >>>C<<<"};
        case kUnusedShortTune:
            return {"O2L16 CE-G>C<BAB"};
        case kWordComplete:
            return {"O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-", "O1L32 FA>C FA>C FA>C FA>C FA>C F",
                    "O1L32 E-GB->E-GB->E-GB->E-GB->E-GB->E-"};
        case kUnusedFanfare:
            return {"O1L64 FA>C FA>C FA>C FA>C FA>C F"};
        case kLevelUp:
            return {"MBO1L64 FA>C L4N0L64FA>C L4N0L64<<B>DF+B"};
        case kPointsCollected:
            return Chord("L32", note, 4);
        case kGameOver:
            return {"o2L8 ge-l16DC<b>DL64C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C<C>C"};
        case kUnusedLament:
            return {
                "O1L64Co1L8 <B B B> L12D L16C+ L12C+ <L16B L12B L16A+> "
                "<L64B>B<B>B<B>B<B>B<B>B<B>B<B>B<B"};
        case kRowCleared:
            return Chord("L32", note, 3);
        case kUnusedOctaveRun:
            // Reaches two octaves up, so note may be at most 60 here.
            return {"L64n" + Note(note), "n" + Note(note + 12), "n" + Note(note + 24),
                    "n" + Note(note),    "n" + Note(note + 12), "n" + Note(note + 24)};
        case kUnusedOctaveTrill:
            return {"L64n" + Note(note + 12), "n" + Note(note), "n" + Note(note + 12), "n" + Note(note)};
        case kPieceLands:
            return {"L64n" + Note(note)};
        case kGroupWiped:
            return {"MBo1L64AL8FL16GL8FL16GL8A>L16CL8DL16CL6F"};
        case kScoreDrains:
            // Both notes sit in one string, 13 semitones apart; note may be at most 71.
            return {"L64n" + Note(note) + "n" + Note(note + 13)};
        case kBonusGoesOff:
            return {"MBl32o1a>a>a>a<a<a<a<a"};
        case kGunExpires:
            return {"MBl32n7n6n5n4n3n2n1"};
        case kGunPickedUp:
            return {"MBl32n1n2n3n4n5n6n7"};
        case kGunFires:
            return {"MBl64n80n79n78n77n76n75n74n73n72"};
        case kReserveUsed:
            return {"MBl64 o5bagfedc <bagfedc <<bagfedc"};
        case kPreviewSwitched:
            return {"MBl64n1n13n1n13n1n13 l64o1f>>a>>c>>e"};
        case kShotHits:
            return {"MBl16o3n0 l64f#g l16n0 l64f#g l16n0 l64f#g l16n0 l64f#g"};
        case kTwoWayStep:
            // The first string raises the tempo to 255 for its single note, and the second puts
            // back the tempo that belongs to FallInterval. Without it, later music would keep
            // running at 255.
            return {"t255O6L64e", TempoString()};
        case kTempo:
            return {TempoString()};
        case kColourRun: {
            // A run of note blocks: one rising note for each of up to four.
            static const char* const kLead[] = {"L16n", "n", "n", "n"};
            static const int kNotes[] = {24, 26, 28, 29};
            Strings run;
            // Here note is a count, not a pitch: 3 gives "L16n24", "n26", "n28". Zero or less
            // gives no strings, and anything above 4 stops at the four table entries.
            for (int k = 1; k <= note && k <= 4; ++k) run.push_back(kLead[k - 1] + Note(kNotes[k - 1]));
            return run;
        }
        case kCountdownStep:
            // A count of 3 before the step arrives as note 8 and gives "L64n8n16".
            return {"L64n" + Note(note) + "n" + Note(note + 8)};
        default:
            return {};
    }
}

void BuildNoteText() {
    // Fills 85 entries, both ends included; the chords and runs add their offsets before looking a
    // note up, so the sum has to stay in this range.
    for (int k = 0; k <= 84; ++k) G.NoteText(k) = std::to_string(k);
}

void PlaySound(int effect, int note) {
    if (G.SoundOn == 0) return;
    // Order matters: in chords and runs only the first string carries the length, and the ones
    // after it rely on that setting.
    for (const std::string& music : EffectStrings(effect, note)) SysPlay(music);
}

void PlayTone(int frequency_hz) {
    if (G.SoundOn != 1) return;
    SysSound(frequency_hz, 0.1);
}

}  // namespace torveld3
