#include "torveld3/title.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/bonus.h"
#include "torveld3/data_files.h"
#include "torveld3/display.h"
#include "torveld3/document.h"
#include "torveld3/game_loop.h"
#include "torveld3/jobs.h"
#include "torveld3/message.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

constexpr int kChannel = 1;
constexpr int kEntries = 4;
// Name and score of a table line share these many characters.
constexpr std::size_t kEntryWidth = 19;
constexpr const char* kFill = " ...................";
constexpr int kRefusedClickHz = 500;
constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;

// What the save writes: the names and scores as the table showed them.
struct SavingCopy {
    std::array<std::string, kEntries + 1> names;
    std::array<std::string, kEntries + 1> scores;
};

// The well's data emptied without drawing, as the title screen needs it.
void EmptyWellSilently() {
    for (int x = kFirstRow; x <= kLastRow; ++x) {
        for (int y = kFirstColumn; y <= kLastColumn; ++y) {
            G.PlayField(x, y) = kEmptyCell;
            G.Background(x, y) = kEmptyCell;
        }
    }
    ClearJobs();
    G.BonusCode = kNoBonus;
}

// Row i of the title, centred about cell 11, in tiles; a character without a
// tile shows tile 0 here.
void DrawTitleRow(const std::string& row, int i) {
    const int m = static_cast<int>(row.size());
    for (int j = 1; j <= m; ++j) {
        const auto ch = static_cast<unsigned char>(row[static_cast<std::size_t>(j - 1)]);
        DrawCell(G.CharTile(ch), 11 - m / 2 + j, i);
    }
}

bool IsKey(const std::string& key, char c) { return key.size() == 1 && key[0] == c; }

// The player types the name of place r; returns it.
std::string EnterName(int r, std::size_t n) {
    const int row = r + 7;
    std::string name;
    while (true) {
        DrawText((name + std::string(20, '_')).substr(0, n), 1, row);
        const bool hasCursor = name.size() < n;
        const int cursorX = static_cast<int>(name.size()) + 2;
        std::string key;
        while (key.empty()) {
            if (hasCursor) DrawCell(kBlank, cursorX, row);
            key = SysInkey();
            if (hasCursor) DrawCell(kUnderscore, cursorX, row);
        }
        if (IsKey(key, kBackspace)) {
            if (!name.empty()) name.pop_back();
        } else if (IsKey(key, kEnter)) {
            break;
        } else {
            const auto first = static_cast<unsigned char>(key[0]);
            if (name.size() < n && (G.CharTile(first) > 0 || first == ' ')) name += key;
            else PlayTone(kRefusedClickHz);  // silent while the sound is off
        }
    }
    DrawText((name + kFill).substr(0, n) + " ", 1, row);
    return name;
}

void SaveHighScores(const SavingCopy& copy) {
    SysOpen(kHighScoreFile, OpenMode::kOutput, kChannel);
    for (int k = 1; k <= kEntries; ++k) {
        SysWriteLine(kChannel, general::TrimBlanks(copy.names[static_cast<std::size_t>(k)]), true);
        SysWriteLine(kChannel, general::TrimBlanks(copy.scores[static_cast<std::size_t>(k)]), true);
    }
    SysClose(kChannel);
}

std::string TwoDigits(int value) {
    // The level's field is drawn on every poll of the title screen.
    if (value >= 0 && value <= 99)
        return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A score that earns place r moves the places below it down by one; the last
// one is pushed out into the spare slot.
void InsertScore(int r) {
    for (int k = kEntries + 1; k >= r + 1; --k) {
        G.HighNames(k) = G.HighNames(k - 1);
        G.HighScores(k) = G.HighScores(k - 1);
    }
    G.HighScores(r) = std::to_string(G.Score);
}

// Draws the title and the table, with underscores for the name of place r;
// returns the table as it is to be saved.
SavingCopy DrawTitleAndTable(int r) {
    SavingCopy copy;
    std::array<std::string, 15> rows;
    rows[0] = "TORVELD III";
    rows[7] = "====== HIGH SCORES ====|";
    rows[12] = "========================";
    for (int k = 1; k <= kEntries; ++k) {
        if (k == r) G.HighNames(k) = std::string(kEntryWidth - G.HighScores(k).size(), '_');
        FitHighScoreEntry(G.HighNames(k), G.HighScores(k));
        copy.names[static_cast<std::size_t>(k)] = G.HighNames(k);
        copy.scores[static_cast<std::size_t>(k)] = G.HighScores(k);
        // A reset table holds "0", which the screen leaves blank.
        if (G.HighScores(k) == "0") G.HighScores(k) = " ";
        rows[static_cast<std::size_t>(k + 7)] = HighScoreLine(G.HighNames(k), G.HighScores(k));
    }
    for (int i = 0; i <= 14; ++i) {
        if (!rows[static_cast<std::size_t>(i)].empty()) DrawTitleRow(rows[static_cast<std::size_t>(i)], i);
    }
    return copy;
}

// The name for place r, saved with the table.
void EnterAndSaveName(int r, SavingCopy& copy) {
    const std::string name = EnterName(r, kEntryWidth - G.HighScores(r).size());
    G.HighNames(r) = name;
    copy.names[static_cast<std::size_t>(r)] = name;
    if (G.WriteProtected == 0) SaveHighScores(copy);
    // The repeated passes must not enter the same score again.
    G.Score = 0;
}

// L steps the starting level round 1..99 until a key that leaves the screen.
std::string ChooseStartLevel() {
    std::string key;
    do {
        DrawText(TwoDigits(G.StartLevel), 19, 13);
        key = SysInkey();
        if (key == "L" || key == "l") G.StartLevel = static_cast<int16_t>(G.StartLevel % 99 + 1);
    } while (!(key == "I" || key == "i" || key == " " || IsKey(key, kEsc) || IsKey(key, kEnter)));
    return key;
}

// One pass of the title screen; returns the key that ended it.
std::string TitlePass() {
    SysCls();
    InvalidateScreen();
    EmptyWellSilently();

    const int r = HighScoreRank(G.Score);
    const bool newEntry = r <= kEntries;
    if (newEntry) InsertScore(r);
    SavingCopy copy = DrawTitleAndTable(r);

    std::string key;
    if (newEntry) {
        EnterAndSaveName(r, copy);
    } else {
        key = WaitForKey();
    }

    DrawText("I INFO     L LEVEL   ", 0, 13);
    DrawText("HIT SPACE BAR TO PLAY", 0, 14);
    if (!IsKey(key, kEsc)) key = ChooseStartLevel();

    if (key == "I" || key == "i") ShowDocument();
    else if (IsKey(key, kEsc)) ConfirmExit();
    SysCls();
    return key;
}

}  // namespace

int64_t ScoreValue(const std::string& text) {
    // Far above any 32-bit score, and low enough that one more digit cannot
    // overflow: further digits of a hand-edited line change no comparison.
    constexpr int64_t kLimit = INT64_C(1) << 40;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    return value;
}

int HighScoreRank(int32_t score) {
    int r = 1;
    for (int k = 1; k <= kEntries; ++k) {
        if (score <= ScoreValue(G.HighScores(k))) r = k + 1;
    }
    return r;
}

std::string HighScoreLine(const std::string& name, const std::string& score) {
    const auto used = static_cast<long>(name.size() + score.size());
    const long f = static_cast<long>(kEntryWidth) - used;
    const std::string fill = f > 0 ? std::string(kFill).substr(0, static_cast<std::size_t>(f)) : "";
    return "| " + name + fill + " " + score + " |";
}

void FitHighScoreEntry(std::string& name, std::string& score) {
    if (score.size() > kEntryWidth) score.resize(kEntryWidth);
    if (name.size() + score.size() > kEntryWidth) name.resize(kEntryWidth - score.size());
}

void ReadHighScores() {
    SysOpen(kHighScoreFile, OpenMode::kInput, kChannel);
    for (int k = 1; k <= kEntries; ++k) {
        G.HighNames(k) = general::TrimBlanks(SysReadLine(kChannel));
        G.HighScores(k) = general::TrimBlanks(SysReadLine(kChannel));
    }
    SysClose(kChannel);
}

void TitleScreen() {
    LoadTiles();
    std::string key;
    do {
        key = TitlePass();
    } while (!(key == " " || IsKey(key, kEnter)));
    InvalidateScreen();
    EmptyWellSilently();
}

}  // namespace torveld3
