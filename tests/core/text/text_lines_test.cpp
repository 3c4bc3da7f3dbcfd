/*
 * Checks splitting text into lines, joining lines with CR LF, and trimming blanks from both ends
 * of a text.
 */
#include "core/text/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin {
namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, EndsLinesAtCrLfOrCrLf) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitLines(c.text), c.lines);
}

// CR LF counts as one line end, but LF CR as two: "a\n\r" gives "a" and an empty line. In
// "a\r\r\nb" the first CR ends "a" and the pair ends an empty line. A final line end starts no
// further line. The NUL row needs explicit lengths, or the strings would be cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitLinesTest,
    testing::Values(SplitCase{"a\r\nb\r\n", {"a", "b"}}, SplitCase{"a\nb\n", {"a", "b"}},
                    SplitCase{"a\rb\r", {"a", "b"}}, SplitCase{"a\r\nb", {"a", "b"}},
                    SplitCase{"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"a\n\nb", {"a", "", "b"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"a\n\r", {"a", ""}}, SplitCase{"", {}}, SplitCase{"\r\n", {""}},
                    SplitCase{std::string("x\0y\n", 4), {std::string("x\0y", 3)}}));

TEST(JoinLinesCrLf, EndsEveryLineIncludingTheLast) {
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLinesCrLf({}), "");
}

TEST(TrimBlanks, DropsSpacesAndTabsAtTheEndsOnly) {
    EXPECT_EQ(TrimBlanks(" \t a b\t "), "a b");
    EXPECT_EQ(TrimBlanks("a"), "a");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    EXPECT_EQ(TrimBlanks("\ra\n"), "\ra\n");  // line ends are the line splitter's
}

}  // namespace
}  // namespace korvalin
