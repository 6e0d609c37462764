// The display lines of one help topic, indexed from 1 and checked like every
// other table of the program; the viewer sizes it once per topic.
#pragma once

#include <string>
#include <vector>

namespace cua {

class HelpLines {
public:
    // Makes the table count lines long, every line empty.
    void Resize(int count);
    int Count() const { return static_cast<int>(lines_.size()); }
    // Line i, 1 <= i <= Count(); any other index ends the program with
    // "Subscript out of range".
    std::string& operator()(int i);
    const std::string& operator()(int i) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace cua
