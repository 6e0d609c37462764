#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cua/help_lines.h"
#include "help_fixture.h"

namespace {

using help_test::HelpDirectory;

class HelpLayout : public HelpDirectory {};

// 38 columns wide on the screen, so 5 blanks fill the 43-column default window; its size() is
// larger, as the arrow marks take several bytes each.
const std::string kNavigation = "◄CONTENTS► ◄INDEX► ◄BACK► ◄Using Help►";

TEST_F(HelpLayout, DefaultBoxOnTheStandardScreen) {
    // The first four numbers of the topic line are the box corners; all zero, with zeros from the
    // caller too, gives the default box.
    WriteHelp("{PLAIN}0,0,0,0,0,15,3\nSome text.\n{}\n");
    OpenHelp("PLAIN", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    const auto s = Dumped();
    // Frame 17..63 x 5..21 with the title and its separator.
    EXPECT_EQ(s.Text(17, 5, 1), "┌");
    EXPECT_NE(s.Row(6).find("HELP: PLAIN"), std::string::npos);
    EXPECT_EQ(s.Text(17, 7, 1), "├");
    // Vertical bar in columns 61..63 from row 7, branching off the separator.
    EXPECT_EQ(s.Text(61, 7, 3), "┬─┤");
    EXPECT_EQ(s.Text(61, 8, 3), "│ │");  // first line: no up arrow
    EXPECT_EQ(s.Text(61, 21, 3), "┴─┘");
    // Horizontal bar in rows 19..21 from column 17 to 61, crossing the vertical one.
    EXPECT_EQ(s.Text(17, 19, 3), "├─┬");
    EXPECT_EQ(s.Text(59, 19, 3), "┬─┼");
    EXPECT_EQ(s.Text(17, 21, 3), "└─┴");
    // Text window columns 18..60, rows 8..18: the navigation line, a line of blanks, the text.
    EXPECT_EQ(s.Text(18, 8, 43), kNavigation + "     ");
    EXPECT_EQ(s.Text(18, 9, 43), std::string(43, ' '));
    EXPECT_EQ(s.Text(18, 10, 12), "Some text.  ");
    // Links in the frame colour, text in the text colour.
    EXPECT_EQ(s.Fg(18, 8), 15);
    // The link covers columns 18 to 27 with both its marks; 28 is the blank before the next link.
    EXPECT_EQ(s.Fg(27, 8), 15);
    EXPECT_EQ(s.Fg(28, 8), 0);
    EXPECT_EQ(s.Bg(28, 8), 3);
    EXPECT_EQ(cua::TS.CursorStyle, 2);
    EXPECT_EQ(cua::TS.CursorColumn, 18);
    EXPECT_EQ(cua::TS.CursorRow, 8);
}

TEST_F(HelpLayout, ParagraphsAreJoinedAndStartedAnew) {
    WriteHelp(
        "{PARA}0,0,0,0,0,15,3\n"
        "First line ends.\n"
        "joined here\n"
        "  New paragraph\n"
        "\n"
        "  After blank\n"
        "{}\n");
    OpenHelp("PARA", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    const auto s = Dumped();
    // The file has no blank at the end of its first line: joining puts two after the full stop.
    // Leading blanks begin a new paragraph and are kept, and an empty line stays as a line of its
    // own.
    const std::vector<std::string> expected = {
        "First line ends.  joined here",
        "  New paragraph",
        "",
        "  After blank",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Pads to the full window width so that leftover characters would show; an expected line
        // must not exceed 43 characters, or the subtraction wraps around.
        const std::string want = expected[i] + std::string(43 - expected[i].size(), ' ');
        EXPECT_EQ(s.Text(18, 10 + static_cast<int>(i), 43), want) << "display line " << i + 3;
    }
}

TEST_F(HelpLayout, TheParagraphInHandAtTheEndOfTheFileIsDropped) {
    // The indented line completes "Shown."; after it neither a further line nor a closing {}
    // completes the last paragraph.
    WriteHelp("{OPEN}0,0,0,0,0,15,3\nShown.\n  Lost at the end");
    OpenHelp("OPEN", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    const auto s = Dumped();
    EXPECT_EQ(s.Text(18, 10, 6), "Shown.");
    EXPECT_EQ(s.FindRow("Lost"), 0);
}

TEST_F(HelpLayout, LinksAreNeverBroken) {
    // Text width 21: the navigation takes three lines, then the text wraps
    // before the link although its blank lies within the width.
    WriteHelp("{WRAP}20,4,44,20,0,15,3\naaaa bbbb cccc |Link Topic| dddd\n{}\n");
    OpenHelp("WRAP", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    const auto s = Dumped();
    EXPECT_EQ(s.Text(21, 7, 21), "◄CONTENTS► ◄INDEX►   ");
    EXPECT_EQ(s.Text(21, 8, 21), "◄BACK► ◄Using Help►  ");
    EXPECT_EQ(s.Text(21, 9, 21), std::string(21, ' '));
    // The text takes 14 columns and the link 12 with its marks, so together with the blank they
    // need 27 of 21. The blank inside the link falls on column 21, where plain words could have
    // been split.
    EXPECT_EQ(s.Text(21, 10, 21), "aaaa bbbb cccc       ");
    EXPECT_EQ(s.Text(21, 11, 21), "◄Link Topic► dddd    ");
}

// One line of the file long enough for three display lines: it breaks at the
// last blank that fits each time, 43 columns wide (seven words of five
// letters and their blanks, 41 columns, fit; an eighth does not).
TEST_F(HelpLayout, ALongLineBreaksIntoSeveralDisplayLines) {
    std::string line;
    for (char c = 'a'; c <= 't'; ++c) line += std::string(5, c) + (c < 't' ? " " : "");
    WriteHelp("{LONGLINE}0,0,0,0,0,15,3\n" + line + "\n{}\n");
    OpenHelp("LONGLINE", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    const auto s = Dumped();
    const auto padded = [](const std::string& text) { return text + std::string(43 - text.size(), ' '); };
    EXPECT_EQ(s.Text(18, 10, 43), padded("aaaaa bbbbb ccccc ddddd eeeee fffff ggggg"));
    EXPECT_EQ(s.Text(18, 11, 43), padded("hhhhh iiiii jjjjj kkkkk lllll mmmmm nnnnn"));
    EXPECT_EQ(s.Text(18, 12, 43), padded("ooooo ppppp qqqqq rrrrr sssss ttttt"));
    EXPECT_EQ(s.Text(18, 13, 43), padded(""));
}

// A line that goes on with the paragraph is joined with one blank, also when
// it begins with a word of one letter; a line that ends a sentence gets two.
TEST_F(HelpLayout, LinesOfAParagraphAreJoined) {
    WriteHelp("{JOIN}0,0,0,0,0,15,3\nSee\na cat.\nI saw\n{}\n");
    OpenHelp("JOIN", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    EXPECT_EQ(Dumped().Text(18, 10, 22), "See a cat.  I saw     ");
}

TEST_F(HelpLayout, MessagesInsteadOfATopic) {
    struct MessageCase {
        std::string what;
        std::string file;  // "" for none
        std::string code;
        std::string message;
    };
    // The last two boxes have 21 text columns, while the link needs 25 with its marks and the word
    // has 30 letters.
    const std::vector<MessageCase> cases = {
        {"no code", "{A}0,0,0,0,0,15,3\nx\n{}\n", "", "Sorry, help is not available for this topic."},
        {"no help file", "", "A", "Help file TEST.HLP not found."},
        {"no such topic", "{A}0,0,0,0,0,15,3\nx\n{}\n", "B", "HELP for 'B' is not available."},
        {"link wider than the box", "{L}20,4,44,20,0,15,3\nsee |A link longer than wide|\n{}\n", "L",
         "Helpcode 'L' box too small or text invalid."},
        {"word wider than the box", "{W}20,4,44,20,0,15,3\nAnunbreakablewordofmanyletters\n{}\n", "W",
         "Helpcode 'W' box too small or text invalid."},
    };
    for (const auto& c : cases) {
        // All cases share one directory, so the file of the case before would otherwise still be
        // found by "no help file".
        std::filesystem::remove(dir_ / "TEST.HLP");
        if (!c.file.empty()) WriteHelp(c.file);
        bool returned = false;
        // HelpBox hands a code back through this argument, so it gets a copy and the table stays
        // unchanged.
        std::string code = c.code;
        const int status = cua_test::RunToolkit("wait 1\ntext " + Dump() + "\nkey Enter\nwait 1\n", [&] {
            cua::HelpBox(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"", code, /*textFg=*/0,
                         /*frameFg=*/15, /*bg=*/3);
            returned = true;
        });
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_TRUE(returned) << c.what;  // the caller goes on
        const auto s = Dumped();
        EXPECT_NE(help_test::ShownText(s).find(c.message), std::string::npos) << c.what;
        // The colon matters: the message "HELP for 'B'" must not count as a viewer title.
        EXPECT_EQ(s.FindRow("HELP: "), 0) << c.what;  // no viewer behind the message
    }
}

TEST_F(HelpLayout, BoxOutsideTheScreenStopsTheProgram) {
    // The right edge, 81, lies one column beyond the 80-column screen; the caller passes zeros, so
    // these corners are the ones used.
    WriteHelp("{OFF}10,5,81,20,0,15,3\nx\n{}\n");
    bool returned = false;
    std::string code = "OFF";
    const int status = cua_test::RunToolkit(
        "wait 1\ntext " + Dump() + "\nkey Enter\n",
        [&] {
            cua::HelpBox(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"", code, /*textFg=*/0,
                         /*frameFg=*/15, /*bg=*/3);
            returned = true;
        },
        torveld_test::kStops);
    EXPECT_EQ(status, 1);
    // Unlike the messages about a topic, this error ends the run inside HelpBox, and the line
    // after the call is not reached.
    EXPECT_FALSE(returned);
    const auto s = Dumped();
    EXPECT_NE(s.FindRow("HelpBox ERROR"), 0);
    EXPECT_NE(help_test::ShownText(s).find("Co-ordinates for box invalid"), std::string::npos);
}

// The topic line's numbers read as the PC reads numbers: blanks inside the
// digits skipped, hexadecimal after "&H", octal after "&O".
TEST_F(HelpLayout, TopicLineNumbersReadAsThePcReadsThem) {
    WriteHelp("{N} 1 0,&H3,&O74, 2 0,0,15,3\nText.\n{}\n");
    OpenHelp("N", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    const auto s = Dumped();
    EXPECT_EQ(s.Text(10, 3, 1), "┌");
    EXPECT_EQ(s.Text(60, 20, 1), "┘");
    EXPECT_EQ(s.Text(11, 8, 5), "Text.");
}

TEST_F(HelpLayout, GivenBoxWinsOverTheTopicLine) {
    WriteHelp("{G}0,0,0,0,0,15,3\nText.\n{}\n");
    OpenHelp("G", "wait 1\ntext " + Dump() + "\nkey Esc\n", 5, 3, 60, 20);
    const auto s = Dumped();
    // The default box would have its corner at column 17, row 5. Here the text starts three rows
    // below the top edge, at row 6, which puts the topic's own text on row 8.
    EXPECT_EQ(s.Text(5, 3, 1), "┌");
    EXPECT_EQ(s.Text(6, 6, 10), "◄CONTENTS►");
    EXPECT_EQ(s.Text(6, 8, 5), "Text.");
}

// The topic line's numbers may have blanks and tabs before them, a
// fraction (rounded to the nearest whole number) and an exponent.
TEST_F(HelpLayout, TopicLineNumbersAfterBlanksAndTabs) {
    WriteHelp("{SPACED} 4.6,\t3, 6E1,\t 2E+1, 0, 15, 3\nText.\n{}\n");
    OpenHelp("SPACED", "wait 1\ntext " + Dump() + "\nkey Esc\n");
    const auto s = Dumped();
    EXPECT_EQ(s.Text(5, 3, 1), "┌");
    EXPECT_EQ(s.Text(60, 20, 1), "┘");
    EXPECT_EQ(s.Text(6, 8, 5), "Text.");
    EXPECT_EQ(s.Fg(6, 8), 0);
    EXPECT_EQ(s.Bg(6, 8), 3);
}

// The display lines are a table from 1 to its size; any other line number
// stops the program as an index outside a table does.
TEST(HelpLines, ALineOutsideTheTableIsRefused) {
    cua_test::RunToolkit("", [] {
        cua::HelpLines lines;
        lines.Resize(3);
        lines(1) = "first";
        lines(3) = "last";
        const cua::HelpLines& shown = lines;
        EXPECT_EQ(shown(1), "first");
        EXPECT_EQ(shown(3), "last");
    });
    const struct {
        int line;
        bool writing;
    } cases[] = {{0, false}, {4, false}, {-1, false}, {0, true}, {4, true}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        cua_test::RunToolkit(
            "",
            [&] {
                cua::HelpLines lines;
                lines.Resize(3);
                lines(3) = "last";
                const cua::HelpLines& shown = lines;
                if (c.writing) lines(c.line) = "x";
                else (void)shown(c.line);
            },
            torveld_test::kStops);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Subscript out of range"), std::string::npos)
            << c.line << (c.writing ? " written" : " read");
    }
}

}  // namespace
