/*
 * Holds the one global game state and publishes its members to the platform registry.
 * RegisterGameState first names the tables that stay out of the registry, then registers the core
 * members group by group and finally leaves the event part to RegisterEventState. The macros take
 * each name from the member's spelling, so renaming a member also renames its entry. Registration
 * happens once per process, even when the program is run repeatedly in it.
 */
#include "torveld3/state.h"

#include <algorithm>

#include "platform/registry.h"
#include "torveld3/state_registration.h"

namespace torveld3 {

GameState G;

namespace {

// The registry lives as long as the process and a process may run the
// program more than once (tests do): the first name registered tells.
bool AlreadyRegistered() {
    // "PlayField" stands for the whole set because RegisterWell registers it first. The literal
    // has to follow if that member is renamed; otherwise a second run would register everything
    // again.
    const auto& entries = platform::Registry();
    return std::any_of(entries.begin(), entries.end(),
                       [](const platform::RegisteredValue& v) { return v.name == "PlayField"; });
}

// The helpers take CoreState, the base of G that holds these members.
void RegisterWell(CoreState& s) {
    TORVELD_REGISTER(s, PlayField);
    TORVELD_REGISTER(s, Background);
    TORVELD_REGISTER(s, ScreenShadow);
    TORVELD_REGISTER(s, Shapes);
    TORVELD_REGISTER(s, ShapeSize);
    TORVELD_REGISTER(s, BlockKind);
    TORVELD_REGISTER(s, RowWeight);
    TORVELD_REGISTER(s, CharTile);
    TORVELD_REGISTER(s, DirX);
    TORVELD_REGISTER(s, DirY);
}

void RegisterPieces(CoreState& s) {
    // Pieces are registered field by field, since RegisterMember handles a value either as a
    // NamedTable or as a scalar, and gives names such as "CurrentPiece.shape".
    TORVELD_REGISTER(s, CurrentPiece.shape);
    TORVELD_REGISTER(s, CurrentPiece.rotation);
    TORVELD_REGISTER(s, CurrentPiece.x);
    TORVELD_REGISTER(s, CurrentPiece.y);
    TORVELD_REGISTER(s, CurrentPiece.code);
    TORVELD_REGISTER(s, NextPiece.shape);
    TORVELD_REGISTER(s, NextPiece.code);
    TORVELD_REGISTER(s, StepBlocked);
}

void RegisterWord(CoreState& s) {
    TORVELD_REGISTER(s, TargetWords);
    TORVELD_REGISTER(s, WordIndex);
    TORVELD_REGISTER(s, WordLength);
    TORVELD_REGISTER(s, WordCodes);
    TORVELD_REGISTER(s, WordTaken);
    TORVELD_REGISTER(s, WordUsed);
    TORVELD_REGISTER(s, WordsDone);
    TORVELD_REGISTER(s, WordComplete);
}

void RegisterScalars(CoreState& s) {
    TORVELD_REGISTER(s, Score);
    TORVELD_REGISTER(s, Level);
    TORVELD_REGISTER(s, StartLevel);
    TORVELD_REGISTER(s, FallInterval);
    TORVELD_REGISTER(s, RowsThisLevel);
    TORVELD_REGISTER(s, ReserveCount);
    TORVELD_REGISTER(s, PreviewOn);
    TORVELD_REGISTER(s, SoundOn);
    TORVELD_REGISTER(s, ActiveSpecial);
    TORVELD_REGISTER(s, SpecialX);
    TORVELD_REGISTER(s, SpecialY);
    TORVELD_REGISTER(s, SpecialCountdown);
    TORVELD_REGISTER(s, FallDeadline);
    TORVELD_REGISTER(s, JobDeadline);
    TORVELD_REGISTER(s, CountdownDeadline);
    TORVELD_REGISTER(s, EventDeadline);
    TORVELD_REGISTER(s, PauseStart);
    TORVELD_REGISTER(s, GraphicsMode);
    TORVELD_REGISTER(s, WriteProtected);
}

void RegisterHighScores(CoreState& s) {
    TORVELD_REGISTER(s, HighNames);
    TORVELD_REGISTER(s, HighScores);
}

// These tables get a name for their bounds errors but no registry entry, so "state" and "poke" do
// not reach them.
void NameUnregisteredTables(CoreState& s) {
    TORVELD_NAME_TABLE(s, TileStore);
    TORVELD_NAME_TABLE(s, ScrollImage);
    TORVELD_NAME_TABLE(s, PreviewSave);
    TORVELD_NAME_TABLE(s, NoteText);
}

}  // namespace

void RegisterGameState() {
    // Comes before the early return, so the naming is repeated on every run while the registration
    // below is not.
    NameUnregisteredTables(G);
    if (AlreadyRegistered()) return;
    RegisterWell(G);
    RegisterPieces(G);
    RegisterWord(G);
    RegisterScalars(G);
    RegisterHighScores(G);
    RegisterEventState();
}

}  // namespace torveld3
