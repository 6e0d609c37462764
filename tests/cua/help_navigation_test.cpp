#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help_fixture.h"

namespace {

using help_test::HelpDirectory;

// Topic A: the navigation line, a line of blanks and one text line whose
// link to B starts at text column 29. Topic EDGE's third display line is
// as wide as the text, 43 characters, and holds a link. Topic LONG has 32
// display lines.
std::string TopicsFile() {
    std::string text =
        "{A}0,0,0,0,0,15,3\n"
        "Topic A text with a link to |B| here.\n"
        "{B}0,0,0,0,0,15,3\n"
        "Topic B.  Go |back| or see |A|.\n"
        "{CONTENTS}0,0,0,0,0,15,3\n"
        "All topics: |A| |B| |Long|\n"
        "{EDGE}0,0,0,0,0,15,3\n"
        "Go to |A| and then read on and on to an end\n"
        "  Last line\n"
        "{LONG}0,0,0,0,0,15,3\n";
    for (int i = 1; i <= 30; ++i) text += "  Line " + std::to_string(i) + "\n";
    return text + "{}\n";
}

class HelpNavigation : public HelpDirectory {
protected:
    void SetUp() override {
        HelpDirectory::SetUp();
        WriteHelp(TopicsFile());
    }
};

std::string Keys(const std::vector<std::string>& keys) {
    std::string script;
    // A click as a hand makes it: press, hold, release, each seen by its own
    // poll of the mouse, then a pause so that the viewer takes it before the
    // next input arrives.
    for (const auto& k : keys) {
        script += k.starts_with("click")
                      ? "mouse" + k.substr(5) + "\npress left\nwait 0.2\nrelease left\nwait 0.5\n"
                      : "key " + k + "\n";
    }
    return script;
}

struct CursorCase {
    std::string topic;
    std::vector<std::string> input;  // key names, or "click COLUMN ROW"
    int column, row;                 // where the block cursor ends
    std::string shown;               // topic shown last
};

TEST_F(HelpNavigation, KeysAndClicksMoveTheCursor) {
    const std::vector<CursorCase> cases = {
        {"A", {"Tab"}, 30, 8, "A"},                                   // INDEX, the link after the cursor's
        {"A", {"Tab", "Tab", "Tab", "Tab"}, 47, 10, "A"},             // the text's link
        {"A", {"Tab", "Tab", "Tab", "Tab", "Tab"}, 19, 8, "A"},       // wraps to CONTENTS
        {"A", {"ShiftTab"}, 47, 10, "A"},                             // backwards wraps to the last link
        {"A", {"Tab", "Tab", "Tab", "Tab", "ShiftTab"}, 45, 8, "A"},  // skips the link it is in
        {"A", {"Up", "Left"}, 18, 8, "A"},
        {"A", {"Down", "Right", "Right", "Right"}, 21, 9, "A"},
        {"A", std::vector<std::string>(50, "Right"), 59, 8, "A"},  // stops before the last column
        {"A", {"Right", "Right", "Home"}, 18, 8, "A"},
        {"A", {"Down", "Down", "Down", "Down"}, 18, 10, "A"},
        {"LONG", {"PgDn"}, 18, 13, "LONG"},  // 12 lines on, the window follows
        {"LONG", {"PgDn", "PgDn", "PgDn", "PgUp"}, 18, 13, "LONG"},
        {"A", {"Down", "Down", "Enter"}, 18, 10, "A"},  // no link under the cursor
        // The scroll bars' arrows and tracks, and the text window.
        {"LONG", {"click 62 20"}, 18, 9, "LONG"},
        {"LONG", {"click 62 20", "click 62 20", "click 62 8"}, 18, 9, "LONG"},
        {"LONG", {"click 62 18"}, 18, 18, "LONG"},  // track end: the last line
        {"LONG", {"click 62 18", "click 62 10"}, 18, 8, "LONG"},
        {"LONG", {"click 62 14"}, 18, 13, "LONG"},  // 5 x 32 / 9 rounds to line 18
        {"A", {"click 60 20", "click 60 20"}, 20, 8, "A"},
        {"A", {"click 60 20", "click 18 20"}, 18, 8, "A"},
        {"A", {"click 58 20"}, 60, 8, "A"},  // track end: the last column
        {"A", {"click 39 20"}, 39, 8, "A"},  // 20 x 43 / 39 rounds to 22
        {"LONG", {"click 30 12"}, 30, 12, "LONG"},
        {"A", {"click 30 15"}, 30, 10, "A"},        // below the last line: stays on it
        {"A", {"click 17 12"}, 18, 8, "A"},         // the frame: nothing
        {"LONG", {"click 18 10"}, 18, 10, "LONG"},  // the text window's first column
    };
    for (const auto& c : cases) {
        std::string what = c.topic + ":";
        for (const auto& k : c.input) what += " " + k;
        const std::string shown = OpenHelp(c.topic, Keys(c.input) + "key Esc\n");
        EXPECT_EQ(shown, c.shown) << what;
        EXPECT_EQ(cua::TS.CursorColumn, c.column) << what;
        EXPECT_EQ(cua::TS.CursorRow, c.row) << what;
    }
}

// Paging and the ends of a line from the middle of a topic. In LONG the
// display line n >= 3 reads "  Line n - 2" (a paragraph keeps the blanks it
// begins with); a page is y2 - J - 2 = 12 lines;
// the window shows 11 lines from row 8 and keeps the cursor's line in its
// middle (row 13) until it meets an end of the topic.
TEST_F(HelpNavigation, PagingAndLineEndsFromTheMiddleOfATopic) {
    struct PageCase {
        std::vector<std::string> input;
        int column, row;
        std::string at_cursor;  // the text on the cursor's row, from column 18
    };
    const std::vector<std::string> down3 = {"Down", "Down", "Down"};
    const auto then = [](std::vector<std::string> first, const std::vector<std::string>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    const std::vector<PageCase> cases = {
        {then(down3, {"PgDn"}), 18, 13, "  Line 14"},          // line 4 + 12
        {then(down3, {"PgDn", "PgDn"}), 18, 14, "  Line 26"},  // line 28: the window stops at the end
        {{"PgDn", "PgDn", "Down", "Down", "Down", "PgDn"}, 18, 18, "  Line 30"},  // 40 is past the last, 32
        {{"PgDn", "PgDn", "PgDn", "PgUp"}, 18, 13, "  Line 18"},                  // 32 - 12
        {{"PgDn", "Down", "Down", "PgUp"}, 18, 10, "  Line 1"},                   // 15 - 12
        {then(then(down3, down3), {"Down", "Down", "PgUp"}), 18, 8, ""},          // 9 - 12 stops at the first
        {then(then(then(down3, down3), down3), {"Down", "Down", "PgUp"}), 18, 8, ""},  // 12 - 12
        {{"PgDn", "End"}, 26, 13, "  Line 11"},  // the line's 9 characters
        {{"PgDn", "End", "Home"}, 18, 13, "  Line 11"},
        {{"PgDn", "Right", "Right", "Home"}, 18, 13, "  Line 11"},
        {{"PgDn", "End", "Down"}, 26, 13, "  Line 12"},  // the column stays
        {{"PgDn", "PgDn", "End", "PgUp"}, 26, 13, "  Line 11"},
        {{"Down", "End"}, 60, 9, ""},  // the blank line: at most the width
        {{"ShiftTab"}, 45, 8, ""},     // no link in the text: back round to the last one of the first line
        {{"ShiftTab", "Tab"}, 19, 8, ""},  // and from there on round to its first
    };
    // A line holding a link carries its mark: 44 characters, and End stops
    // at the last column of the text.
    OpenHelp("EDGE", Keys({"Down", "Down", "End"}) + "key Esc\n");
    EXPECT_EQ(cua::TS.CursorColumn, 60);
    EXPECT_EQ(cua::TS.CursorRow, 10);
    for (const auto& c : cases) {
        std::string what = "LONG:";
        for (const auto& k : c.input) what += " " + k;
        EXPECT_EQ(OpenHelp("LONG", Keys(c.input) + "wait 0.5\ntext " + Dump() + "\nkey Esc\n"), "LONG")
            << what;
        EXPECT_EQ(cua::TS.CursorColumn, c.column) << what;
        EXPECT_EQ(cua::TS.CursorRow, c.row) << what;
        const std::string row = cua_test::ReadDumpFile(Dump()).Text(18, c.row, 43);
        if (c.at_cursor.empty()) {
            EXPECT_EQ(row.find("Line"), std::string::npos) << what << ": " << row;
        } else {
            EXPECT_EQ(row, c.at_cursor + std::string(43 - c.at_cursor.size(), ' ')) << what;
        }
    }
}

struct FollowCase {
    std::string topic;
    std::vector<std::string> input;
    std::string shown;
};

TEST_F(HelpNavigation, LinksAreFollowedByKeyAndClick) {
    const std::vector<FollowCase> cases = {
        {"A", {"ShiftTab", "Enter"}, "B"},
        {"A", {"ShiftTab", "Space"}, "B"},
        {"A", {"ShiftTab", "F1"}, "B"},
        {"A", {"ShiftTab", "Left", "Enter"}, "B"},            // on the link's start mark
        {"A", {"ShiftTab", "Right", "Enter"}, "B"},           // on its end mark
        {"A", {"ShiftTab", "Right", "Right", "Enter"}, "A"},  // past it
        {"A", {"click 47 10"}, "B"},
        {"A", {"click 20 8"}, "CONTENTS"},
        {"A", {"click 20 8", "click 39 10"}, "LONG"},  // "Long" leads to LONG
        {"B", {"click 33 10"}, "B"},                   // BACK from the first topic: itself
    };
    for (const auto& c : cases) {
        std::string what = c.topic + ":";
        for (const auto& k : c.input) what += " " + k;
        EXPECT_EQ(OpenHelp(c.topic, Keys(c.input) + "key Esc\n"), c.shown) << what;
    }
}

TEST_F(HelpNavigation, BackTwiceStaysOnThePreviousTopic) {
    const std::string first = Dump() + "1", second = Dump() + "2", third = Dump() + "3";
    const std::string script = "key ShiftTab\nkey Enter\nwait 1\ntext " + first +
                               "\nkey Tab\nkey Tab\nkey Enter\nwait 1\ntext " + second +
                               "\nkey Tab\nkey Tab\nkey Enter\nwait 1\ntext " + third + "\nkey Esc\n";
    EXPECT_EQ(OpenHelp("A", script), "A");
    EXPECT_EQ(cua_test::ReadDumpFile(first).Text(37, 6, 7), "HELP: B");
    for (const auto& dump : {second, third}) {
        const auto s = cua_test::ReadDumpFile(dump);
        EXPECT_NE(s.Row(6).find("HELP: A"), std::string::npos) << dump;
        EXPECT_NE(s.Row(10).find("Topic A text"), std::string::npos) << dump;
    }
}

TEST_F(HelpNavigation, ClosingRestoresTheScreen) {
    struct CloseCase {
        std::string input;
        std::string shown;
    };
    const std::vector<CloseCase> cases = {
        {"key Esc", "A"},
        {"key x", "A"},
        {"click 5 5", "A"},
        {"click 64 12", "A"},
        {"key ShiftTab\nkey Enter\nclick 80 25", "B"},
    };
    for (const auto& c : cases) {
        std::string code = "A";
        cua_test::RunToolkit(c.input + "\nwait 1\n", [&] {
            cua::Set("PointDeviceType MOUSE");
            cua::PutAt(20, 10, "underneath");
            cua::HelpBox(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"", code, /*textFg=*/0,
                         /*frameFg=*/15, /*bg=*/3);
        });
        EXPECT_EQ(code, c.shown) << c.input;
        const auto s = cua_test::DumpedScreen();
        EXPECT_EQ(s.FindRow("HELP: "), 0) << c.input;
        EXPECT_EQ(s.Text(20, 10, 10), "underneath") << c.input;
    }
}

}  // namespace
