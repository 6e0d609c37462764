// The game's own help file: every topic lays out in its box and every link
// leads to a topic.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help_fixture.h"

namespace {

using help_test::HelpDirectory;

// As the checks below use them, numbers 0 to 3 are the box's left, top, right and bottom, 4 the
// text colour, 5 that of links and frame, and 6 the background.
struct Topic {
    std::vector<int> numbers;        // the seven numbers of the topic line
    std::vector<std::string> links;  // link codes of the text, in order, upper case
};

std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string SourceHelpFile() {
    // Binary mode keeps the line ends as they stand in the file; a file that cannot be opened
    // gives an empty string, which SetUp rejects.
    std::ifstream in(std::string(TORVELD_SOURCE_DIR) + "/data/TORVELD3.HLP", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Topic code -> topic, read the simple way (one marker at the start of a line).
std::map<std::string, Topic> ReadTopics(const std::string& file, std::string& lastLine) {
    std::map<std::string, Topic> topics;
    std::istringstream in(file);
    std::string line;
    Topic* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lastLine = line;
        if (!line.empty() && line[0] == '{') {
            const std::size_t close = line.find('}');
            const std::string code = line.substr(1, close - 1);
            // An empty code, {}, ends the topic: lines up to the next marker belong to none. A
            // code met twice continues the same topic, so two lines of seven numbers add up to 14
            // and the check for seven fails.
            current = code.empty() ? nullptr : &topics[code];
            if (current) {
                std::istringstream numbers(line.substr(close + 1));
                for (std::string n; std::getline(numbers, n, ',');) current->numbers.push_back(std::stoi(n));
            }
            continue;
        }
        if (!current) continue;
        // Bars come in pairs, and the search goes on behind the closing one: |Index| or |Sound|
        // gives INDEX and SOUND, not the text between them.
        for (std::size_t open = line.find('|'); open != std::string::npos;) {
            const std::size_t end = line.find('|', open + 1);
            EXPECT_NE(end, std::string::npos) << "unclosed link: " << line;
            if (end == std::string::npos) break;
            current->links.push_back(Upper(line.substr(open + 1, end - open - 1)));
            open = line.find('|', end + 1);
        }
    }
    return topics;
}

class GameHelpFile : public HelpDirectory {
protected:
    void SetUp() override {
        HelpDirectory::SetUp();
        file_ = SourceHelpFile();
        // A fatal failure here skips the test body, which would otherwise loop over an empty topic
        // list.
        ASSERT_FALSE(file_.empty());
        WriteHelp(file_);
        topics_ = ReadTopics(file_, last_line_);
    }
    std::string file_, last_line_;
    std::map<std::string, Topic> topics_;
};

TEST_F(GameHelpFile, HoldsTheTopicsTheProgramAsksFor) {
    for (const char* code : {"CONTENTS", "INDEX", "USING HELP", "GRAPHICS MODE", "SOUND", "OK BUTTON",
                             "CANCEL BUTTON", "ERR1"}) {
        EXPECT_TRUE(topics_.count(code)) << code;
    }
    EXPECT_TRUE(last_line_.starts_with("{")) << "the last paragraph would be lost";
    for (const auto& [code, topic] : topics_) {
        EXPECT_EQ(code, Upper(code)) << "markers are found in upper case";
        // Must stop the test on failure, as numbers 0 to 6 are read next.
        ASSERT_EQ(topic.numbers.size(), 7u) << code;
        const auto& n = topic.numbers;
        // A first number of 0 skips the box checks. Otherwise right edge 78 and bottom 24 leave
        // two columns and one row for the shadow; a box from column 10 to 51 gives 51 - 10 - 3 =
        // 38, just enough for the navigation line.
        if (n[0] != 0) {
            EXPECT_TRUE(n[0] >= 1 && n[1] >= 1 && n[2] <= 78 && n[3] <= 24)
                << code << ": box and shadow on screen";
            EXPECT_GE(n[2] - n[0] - 3, 38) << code << ": the navigation line fits on one line";
            EXPECT_GE(n[3] - n[1], 12) << code << ": room for some lines";
        }
        EXPECT_NE(n[4], n[6]) << code << ": text visible";
        EXPECT_NE(n[5], n[6]) << code << ": links and frame visible";
        for (const auto& link : topic.links) {
            EXPECT_TRUE(link == "BACK" || topics_.count(link)) << code << " links to missing " << link;
        }
    }
}

TEST_F(GameHelpFile, EveryTopicLaysOutAndEveryLinkLeadsToItsTopic) {
    for (const auto& [code, topic] : topics_) {
        std::vector<std::string> links = {"CONTENTS", "INDEX", "BACK", "USING HELP"};
        links.insert(links.end(), topic.links.begin(), topic.links.end());
        const int n = static_cast<int>(links.size());
        // From the first cursor place, Tab i times lands on link i (0-based) after CONTENTS.
        for (int i = 1; i <= n; ++i) {
            // i = n wraps round to link 0, CONTENTS. A topic without links of its own has n = 4,
            // so i = 1 to 4 lead to INDEX, BACK, USING HELP and CONTENTS.
            std::string target = links[static_cast<std::size_t>(i % n)];
            // Help was opened on this very topic, so BACK is expected to show it again.
            if (target == "BACK") target = code;
            std::string script;
            for (int k = 0; k < i; ++k) script += "key Tab\n";
            // The dump comes between Enter and Esc, while the linked topic is on the screen.
            script += "key Enter\nwait 1\ntext " + Dump() + "\nkey Esc\n";
            const std::string shown = OpenHelp(code, script);
            const std::string what = code + ", link " + std::to_string(i) + " (" + target + ")";
            EXPECT_EQ(shown, target) << what;
            const std::string text = help_test::ShownText(Dumped());
            EXPECT_NE(text.find("HELP: " + target), std::string::npos) << what;
            EXPECT_EQ(text.find("box too small"), std::string::npos) << what;
            EXPECT_EQ(text.find("not available"), std::string::npos) << what;
        }
    }
}

}  // namespace
