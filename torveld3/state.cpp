#include "torveld3/state.h"

#include <algorithm>

#include "platform/registry.h"

namespace torveld3 {

GameState G;

namespace {

using platform::RegisterScalar;
using platform::RegisterTable;

bool AlreadyRegistered() {
    const auto& entries = platform::Registry();
    return std::any_of(entries.begin(), entries.end(),
                       [](const platform::RegisteredValue& v) { return v.name == "PlayField"; });
}

void RegisterWell(CoreState& s) {
    RegisterTable("PlayField", s.PlayField);
    RegisterTable("Background", s.Background);
    RegisterTable("ScreenShadow", s.ScreenShadow);
    RegisterTable("Shapes", s.Shapes);
    RegisterTable("ShapeSize", s.ShapeSize);
    RegisterTable("BlockKind", s.BlockKind);
    RegisterTable("RowWeight", s.RowWeight);
    RegisterTable("CharTile", s.CharTile);
    RegisterTable("DirX", s.DirX);
    RegisterTable("DirY", s.DirY);
}

void RegisterPieces(CoreState& s) {
    RegisterScalar("CurrentPiece.shape", s.CurrentPiece.shape);
    RegisterScalar("CurrentPiece.rotation", s.CurrentPiece.rotation);
    RegisterScalar("CurrentPiece.x", s.CurrentPiece.x);
    RegisterScalar("CurrentPiece.y", s.CurrentPiece.y);
    RegisterScalar("CurrentPiece.code", s.CurrentPiece.code);
    RegisterScalar("NextPiece.shape", s.NextPiece.shape);
    RegisterScalar("NextPiece.code", s.NextPiece.code);
    RegisterScalar("StepBlocked", s.StepBlocked);
}

void RegisterWord(CoreState& s) {
    RegisterTable("TargetWords", s.TargetWords);
    RegisterScalar("WordIndex", s.WordIndex);
    RegisterScalar("WordLength", s.WordLength);
    RegisterTable("WordCodes", s.WordCodes);
    RegisterTable("WordTaken", s.WordTaken);
    RegisterTable("WordUsed", s.WordUsed);
    RegisterScalar("WordsDone", s.WordsDone);
    RegisterScalar("WordComplete", s.WordComplete);
}

void RegisterScalars(CoreState& s) {
    RegisterScalar("Score", s.Score);
    RegisterScalar("Level", s.Level);
    RegisterScalar("StartLevel", s.StartLevel);
    RegisterScalar("FallInterval", s.FallInterval);
    RegisterScalar("RowsThisLevel", s.RowsThisLevel);
    RegisterScalar("ReserveCount", s.ReserveCount);
    RegisterScalar("PreviewOn", s.PreviewOn);
    RegisterScalar("SoundOn", s.SoundOn);
    RegisterScalar("ActiveSpecial", s.ActiveSpecial);
    RegisterScalar("SpecialX", s.SpecialX);
    RegisterScalar("SpecialY", s.SpecialY);
    RegisterScalar("SpecialCountdown", s.SpecialCountdown);
    RegisterScalar("FallDeadline", s.FallDeadline);
    RegisterScalar("JobDeadline", s.JobDeadline);
    RegisterScalar("CountdownDeadline", s.CountdownDeadline);
    RegisterScalar("EventDeadline", s.EventDeadline);
    RegisterScalar("PauseStart", s.PauseStart);
    RegisterScalar("GraphicsMode", s.GraphicsMode);
    RegisterScalar("WriteProtected", s.WriteProtected);
    RegisterTable("HighNames", s.HighNames);
    RegisterTable("HighScores", s.HighScores);
}

}  // namespace

void RegisterGameState() {
    if (AlreadyRegistered()) return;
    RegisterWell(G);
    RegisterPieces(G);
    RegisterWord(G);
    RegisterScalars(G);
    RegisterEventState();
}

}  // namespace torveld3
