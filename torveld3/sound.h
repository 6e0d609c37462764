// Sound effects as music strings, and the plain clicks.
#pragma once

#include <string>
#include <vector>

namespace torveld3 {

// The sound effects, by what asks for them (the numbers of the sound table).
enum SoundEffect : int {
    kSoundSwitchedOn = 0,     // "MBL64": the start, and sound switched on; sets background play
    kBonusPlaced = 1,         // PlaceBonus puts a bonus into the well
    kBonusRemoved = 2,        // RemoveBonus takes it out
    kLetterCollected = 3,     // a letter of the target word
    kUnusedRisingChords = 4,  // not asked for by the game
    kUnusedShortTune = 5,     // not asked for by the game
    kWordComplete = 6,        // the whole target word
    kUnusedFanfare = 7,       // not asked for by the game
    kLevelUp = 8,             // LevelUp
    kPointsCollected = 9,     // note: the points item's code
    kGameOver = 10,
    kUnusedLament = 11,       // not asked for by the game
    kRowCleared = 12,         // note from ClearFullRows
    kUnusedOctaveRun = 13,    // not asked for by the game
    kUnusedOctaveTrill = 14,  // not asked for by the game
    kPieceLands = 15,         // LandPiece; note from the piece
    kGroupWiped = 16,         // an item wipes a group of blocks
    kScoreDrains = 17,        // a step of the thief's drain; note counts down
    kBonusGoesOff = 18,       // TriggerBonus
    kGunExpires = 19,         // a gun's time runs out
    kGunPickedUp = 20,
    kGunFires = 21,         // FireGun
    kReserveUsed = 22,      // the Insert key uses a settle charge
    kPreviewSwitched = 23,  // the End key
    kShotHits = 24,         // a shot hits
    kTwoWayStep = 25,       // a fall step of the two-way arrow, then the tempo
    kTempo = 26,            // the tempo of FallInterval
    kColourRun = 27,        // note: the run's length
    kCountdownStep = 28,    // note: 4 x the count before the step - 4
};

// Builds NoteText(0..84).
void BuildNoteText();
// The music strings of an effect, in the order played; none outside the table.
std::vector<std::string> EffectStrings(int effect, int note);
// The tempo kTempo sets for the current FallInterval, 128..255.
int EffectTempo();

// Plays an effect (note used by some); silent while SoundOn is 0.
void PlaySound(int effect, int note);
// A click of the given pitch (0.1 clock tick); silent while SoundOn is 0.
void PlayTone(int frequency_hz);

}  // namespace torveld3
