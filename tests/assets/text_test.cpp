/*
 * Checks the fixed texts that the assets expose: the help text's line layout, its fixed wording,
 * its list of plans and its licence clauses, then the libogg notice's header and clauses, and
 * finally the credit line. Lines splits a text on '\n' into views of the original, so tests index
 * lines by 0-based number, and Count counts non-overlapping matches. Each help-text test first
 * asserts 39 lines, so that its fixed indices stay in range.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "assets/assets.h"

namespace {

// A trailing '\n' ends the last line without adding an empty one, so "a\nb\n" and "a\nb" both give
// two lines, "a\n\nb" gives three with an empty middle, and an empty text gives none. The views
// point into text.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string_view::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Resumes searching after the end of each match, so matches never overlap: "aaa" holds one "aa".
std::size_t Count(std::string_view text, std::string_view part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Accepts only '\n' and the printable range 0x20 to 0x7E, so tabs, carriage returns and every byte
// from 0x80 up fail.
bool PlainAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == '\n' || (u >= 0x20 && u < 0x7F);
    });
}

constexpr std::string_view PLACEHOLDER = "[Your Software Name]";

struct FixedLine {
    int index;  // 0-based
    std::string_view text;
};

// The lines whose wording is the program's own and fixed.
const FixedLine FIXED_HELP_LINES[] = {
    {0, "Select a sound from the drop down boxes on the left and click \"play\" on the right to hear it. You can "
        "play multiple sounds together to suit your preferences."},
    {1, "For a sleep timer that fades the sounds out, right-click the window or press Shift+F10."},
    {2, ""},
    {3, "Optionally, you may set an alarm. Alarm time must be entered in 24 hour format (00:00 - 23:59). AM times "
        "are the same as usual, with the exception of 12AM being 00:00. PM times are the same plus 12 (so 1PM = "
        "13:00, 2PM = 14:00, etc). Once the alarm sounds, the \"Enable Alarm\" button will read \"ALARM\". Click "
        "\"ALARM\" to silence a sounding alarm. Be careful using a PC as a primary alarm clock if your operating "
        "system does automatic updates and reboots. The alarm sound in the compact version is quite primitive but "
        "still effective."},
    {4, ""},
    {5, ""},
    {6, "Explanation of \"NEAT Reminders\":"},
    {7, "NEAT stands for \"non-exercise activity thermogenesis\". The beeping noise serves as a reminder to keep a "
        "leg bouncing, your fingers tapping, playing with a fidget spinner, or anything of that nature, to keep your "
        "calories burning slowly."},
    {8, ""},
    {9, ""},
    {10, ""},
    {11, "Intent for future releases:"},
    {23, ""},
    {24, ""},
    {25, ""},
    {26, "[Your Software Name] License Agreement"},
};

// The text must end in '\n', which Lines drops, so 39 lines means exactly 39 line breaks. Indices
// 12 to 22 are left out of the fixed table and are checked by the next test.
TEST(HelpTextTest, HasItsThirtyNineLinesInPlaceEndingWithABreak)
{
    const std::string_view text = HelpText();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(PlainAscii(text));
    EXPECT_EQ(text.back(), '\n');
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 39u);
    for (const FixedLine& fixed : FIXED_HELP_LINES)
        EXPECT_EQ(lines[fixed.index], fixed.text) << "line " << fixed.index + 1;
}

// Indices 12 to 22 lie between the heading at index 11 and the empty line at index 23. Each must
// carry text after its marker, and a sub-point is allowed only at index 14 or 15, directly under
// the plan at index 13.
TEST(HelpTextTest, ListsElevenFuturePlansTwoOfThemSubPointsOfTheSecond)
{
    const auto lines = Lines(HelpText());
    ASSERT_EQ(lines.size(), 39u);
    int subPoints = 0;
    for (int i = 12; i <= 22; ++i) {
        const bool point = lines[i].starts_with("- ") && lines[i].size() > 2;
        const bool subPoint = lines[i].starts_with("  - ") && lines[i].size() > 4;
        EXPECT_TRUE(point || subPoint) << "line " << i + 1 << ": " << lines[i];
        // The bool adds 0 or 1.
        subPoints += subPoint;
        if (subPoint) {
            EXPECT_TRUE(i == 14 || i == 15) << "a sub-point not under the second plan, line " << i + 1;
        }
    }
    EXPECT_EQ(subPoints, 2);
}

TEST(HelpTextTest, LicenceClausesInOrderWithThePlaceholderEightTimes)
{
    const std::string_view text = HelpText();
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 39u);
    const struct {
        std::string_view title;
        std::size_t placeholders;
    } clauses[] = {{"License Grant:", 1}, {"No Warranty:", 1},  {"No Support:", 1},
                   {"Limitation of Liability:", 1}, {"Termination:", 1}, {"Entire Agreement:", 2}};
    // The clauses follow the title at index 26, each as an empty line and then its title line, so
    // the six pairs fill indices 27 to 38, the text's last line.
    int line = 27;
    for (const auto& clause : clauses) {
        EXPECT_EQ(lines[line], "") << "no empty line before " << clause.title;
        EXPECT_TRUE(lines[line + 1].starts_with(clause.title)) << lines[line + 1];
        EXPECT_EQ(Count(lines[line + 1], PLACEHOLDER), clause.placeholders) << clause.title;
        line += 2;
    }
    // The title line holds one placeholder and the clauses hold 1+1+1+1+1+2 = 7, making 8.
    // Counting over the whole text also catches a placeholder anywhere else.
    EXPECT_EQ(Count(text, PLACEHOLDER), 8u);
}

TEST(OggNoticeTest, HeaderBlankLineRightsAndTheLicenceWithoutFinalBreak)
{
    const std::string_view text = OggNotice();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(PlainAscii(text));
    // Unlike the help text, the notice has no final break, so Lines' last entry is the damages
    // sentence itself.
    EXPECT_NE(text.back(), '\n');
    const auto lines = Lines(text);
    ASSERT_GE(lines.size(), 6u);
    // A rule line is ten or more dashes and nothing else.
    const auto isRule = [](std::string_view l) {
        return l.size() >= 10 && l.find_first_not_of('-') == std::string_view::npos;
    };
    EXPECT_TRUE(isRule(lines[0]));
    EXPECT_NE(lines[1].find("libogg"), std::string_view::npos);
    EXPECT_TRUE(isRule(lines[2]));
    // The line after the header is four spaces, compared exactly.
    EXPECT_EQ(lines[3], "    ");
    EXPECT_TRUE(lines[4].starts_with("Copyright")) << lines[4];
    EXPECT_NE(lines[4].find("Xiph.Org Foundation"), std::string_view::npos);
    for (const std::string_view clause :
         {"Redistribution and use in source and binary forms, with or without",
          "- Redistributions of source code must retain the above copyright",
          "- Redistributions in binary form must reproduce the above copyright",
          "- Neither the name of the Xiph.Org Foundation nor the names of its",
          "OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE."})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), clause), 1) << clause;
    EXPECT_EQ(lines.back(), "OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.");
}

TEST(CreditLineTest, NamesTheProgramItsVersionAndItsRights)
{
    const std::string_view credit = CreditLine();
    EXPECT_TRUE(credit.starts_with("Hushmere "));
    // The version is checked as non-empty first, because finding an empty view always succeeds at
    // position 0 and would pass trivially.
    EXPECT_FALSE(ProgramVersion().empty());
    EXPECT_NE(credit.find(ProgramVersion()), std::string_view::npos);
    EXPECT_NE(credit.find("Copyright"), std::string_view::npos);
    EXPECT_EQ(credit.find('\n'), std::string_view::npos);
}

}  // namespace
