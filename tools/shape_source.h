// Reads data/shapes.txt: "shape N: name" followed by four lines, each holding the four
// rotations of the 4 x 4 box side by side ('#' a block, '.' free, separated by blanks).
#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace datasrc {

// Parses the shape drawings into arrays of 0 and 1, four rotations at a time, because each text
// line holds one row of every rotation. A shape's number is its place in the returned vector, so
// the shapes must stand in order without gaps. A line that breaks the format ends the read with an
// exception, and no partial list is returned.
constexpr int kShapeCount = 28;

// cells[r][dy][dx] is 1 where rotation r of the shape holds a block.
struct ShapeArt {
    std::string name;
    std::array<std::array<std::array<int, 4>, 4>, 4> cells{};
};

inline std::vector<ShapeArt> ReadShapeArt(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<ShapeArt> shapes;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Blank lines and remarks are skipped only between shapes; inside a shape the next four
        // lines are taken as they come, and a leading '#' there is a block.
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("shape ", 0) != 0) fail("expected \"shape N: name\"");
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) fail("missing ':'");
        // The number must equal the count read so far, so a gap or a repeat fails: after shapes 0
        // and 1 only 2 is accepted.
        if (std::stoi(line.substr(6, colon - 6)) != static_cast<int>(shapes.size()))
            fail("shapes must come in order from 0");
        ShapeArt art;
        art.name = line.substr(colon + 1);
        if (!art.name.empty() && art.name[0] == ' ') art.name.erase(0, 1);
        for (int dy = 0; dy < 4; ++dy) {
            if (!std::getline(in, line)) fail("shape ends early");
            ++lineNo;
            std::istringstream words(line);
            for (int r = 0; r < 4; ++r) {
                std::string row;
                if (!(words >> row) || row.size() != 4) fail("expected four rows of 4 cells");
                for (int dx = 0; dx < 4; ++dx) {
                    char c = row[static_cast<std::size_t>(dx)];
                    if (c != '#' && c != '.') fail(std::string("unknown cell '") + c + "'");
                    art.cells[r][dy][dx] = c == '#' ? 1 : 0;
                }
            }
        }
        shapes.push_back(art);
    }
    if (shapes.size() != kShapeCount) throw std::runtime_error(path + ": expected 28 shapes");
    return shapes;
}

}  // namespace datasrc
