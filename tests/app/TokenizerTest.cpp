/*
 * Checks how one scenario line is split into tokens, and the messages for lines that can't be
 * split. Expected tokens are built with W for bare words and Q for quoted ones, because later
 * stages treat the two differently. Successful splits are compared token by token, refusals by a
 * piece of the error text.
 */
#include <gtest/gtest.h>

#include "app/scenario/ScenarioTokenizer.h"

namespace rq {
namespace {

ScenarioToken W(std::string t) { return {std::move(t), false}; }
ScenarioToken Q(std::string t) { return {std::move(t), true}; }

struct TokenCase {
    const char* line;
    std::vector<ScenarioToken> tokens;
};

TEST(ScenarioTokenizer, SplitsQuotesEscapesAndComments) {
    const TokenCase cases[] = {
        {"frames 10", {W("frames"), W("10")}},
        {"  key down \t \"Left Ctrl\"  \r", {W("key"), W("down"), Q("Left Ctrl")}},
        {R"(type Name "say \"hi\" now")", {W("type"), W("Name"), Q("say \"hi\" now")}},
        {R"(type Name "back\\slash \n")", {W("type"), W("Name"), Q("back\\slash \\n")}},
        {R"(expect text A "# not a comment" # a comment)", {W("expect"), W("text"), W("A"), Q("# not a comment")}},
        {"# the whole line", {}},
        {"", {}},
        {"set A Image color \"#FF0000\"", {W("set"), W("A"), W("Image"), W("color"), Q("#FF0000")}},
        {R"(set A B c {"ref":"x"})", {W("set"), W("A"), W("B"), W("c"), W(R"({"ref":"x"})")}},
        {"call A B Op a#b", {W("call"), W("A"), W("B"), W("Op"), W("a#b")}},
        {R"(type A "")", {W("type"), W("A"), Q("")}},
        {"pref set string Plate \"Жора 777\"", {W("pref"), W("set"), W("string"), W("Plate"), Q("Жора 777")}},
    };
    for (const TokenCase& c : cases) {
        std::vector<ScenarioToken> out;
        std::string error;
        ASSERT_TRUE(TokenizeScenarioLine(c.line, out, error)) << c.line << ": " << error;
        EXPECT_EQ(out, c.tokens) << c.line;
    }
}

// Columns count from 1. In the first row the opening quote is the 8th character; in the last, the
// c glued to the closing quote is the 11th. The middle row ends in an escaped quote, which doesn't
// close the text.
TEST(ScenarioTokenizer, RejectsUnclosedQuotesAndGluedText) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"(type A "open)", "column 8: the quote is never closed"},
        {R"(type A "ends with \")", "never closed"},
        {R"(type A "b"c)", "column 11: put a space after the closing quote"},
    };
    for (const auto& c : cases) {
        std::vector<ScenarioToken> out;
        std::string error;
        EXPECT_FALSE(TokenizeScenarioLine(c.line, out, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " gave: " << error;
    }
}

}  // namespace
}  // namespace rq
