// The README's settings block and the manual name every setting of the list
// and no other: a setting added to the list and not described there, or
// described and gone from the list, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/host/settings.h"

namespace platform {
namespace {

std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(TORVELD_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using Keys = std::map<std::string, std::set<std::string>>;

// The list's keys by section; the binding sections with no keys.
Keys ListedKeys() {
    Keys keys;
    for (const SettingRow& row : kSettingList) keys[row.section].insert(row.key);
    for (const BindingSection& b : kBindingSections) keys[b.section];
    return keys;
}

TEST(SettingList, TheReadmeShowsEverySettingInAFileThatReadsWithoutAProblem) {
    const std::string readme = ReadSource("README.md");
    const auto settings = readme.find("\n## Settings\n");
    ASSERT_NE(settings, std::string::npos);
    const auto start = readme.find("```ini\n", settings);
    ASSERT_NE(start, std::string::npos);
    const auto end = readme.find("```", start + 7);
    const std::string block = readme.substr(start + 7, end - start - 7);

    std::vector<std::string> problems;
    ParseSettings(block, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();

    Keys shown;
    std::string section;
    std::istringstream lines(block);
    const std::regex header(R"(^\[([a-z.]+)\].*)"), entry(R"(^([a-z_]+) = .*)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, header)) shown[section = m[1]];
        else if (std::regex_match(line, m, entry)) shown[section].insert(m[1]);
    }
    // The binding sections show examples, not settings of the list.
    for (const BindingSection& b : kBindingSections) shown[b.section].clear();
    EXPECT_EQ(shown, ListedKeys());
}

TEST(SettingList, TheManualNamesEverySetting) {
    const std::string manual = ReadSource("data/desktop/torveld3.6");
    Keys named;
    // ".Ql [window]" and on the next line "(x, y, ...)" when it lists keys.
    const std::regex section(R"(\.Ql \[([a-z.]+)\]\n(\(([a-z_, ]+)\))?)");
    for (auto it = std::sregex_iterator(manual.begin(), manual.end(), section); it != std::sregex_iterator();
         ++it) {
        auto& keys = named[(*it)[1]];
        std::istringstream list((*it)[3].str());
        for (std::string key; std::getline(list >> std::ws, key, ',');) keys.insert(key);
    }
    EXPECT_EQ(named, ListedKeys());
}

}  // namespace
}  // namespace platform
