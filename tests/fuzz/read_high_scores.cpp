// TORVELD3.HSC, read as the title screen reads it. Every entry the file
// gives must fit a table line of the title (24 characters), and a score
// must rank below an entry whose value it does not beat.
#include <string>

#include "fuzz_reader.h"
#include "torveld3/state.h"
#include "torveld3/title.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("TORVELD3.HSC", fuzz::Text(data, size));
    if (fuzz::RunReader(torveld3::ReadHighScores) != 0) {
        fuzz::ExpectStopOneOf({"Input past end of file"});
        return 0;
    }
    auto& g = torveld3::G;
    for (int k = 1; k <= 4; ++k) {
        std::string name = g.HighNames(k), score = g.HighScores(k);
        torveld3::FitHighScoreEntry(name, score);
        const std::string line = torveld3::HighScoreLine(name, score);
        if (line.size() != 24)
            fuzz::Finding("entry " + std::to_string(k) + " makes a line of " + std::to_string(line.size()));
        // A score no greater than the entry's value ranks below it.
        const auto value = torveld3::ScoreValue(g.HighScores(k));
        if (value <= INT32_MAX && torveld3::HighScoreRank(static_cast<int32_t>(value)) <= k)
            fuzz::Finding("a score equal to entry " + std::to_string(k) + " ranks above it");
    }
    return 0;
}
