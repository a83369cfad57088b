#pragma once
// Splitting one scenario line into words. Words are separated by spaces or tabs; a word that starts
// with a double quote runs to the closing quote and may hold spaces, \" and \\; a word that starts
// with # begins a comment that runs to the end of the line. Quotes and # inside a plain word are
// ordinary characters, so JSON such as {"ref":"car"} needs no escaping.

#include <string>
#include <string_view>
#include <vector>

namespace rq {

struct ScenarioToken {
    std::string text;
    bool quoted = false;  // written in quotes: always text, never a number, a keyword or a command
    bool operator==(const ScenarioToken&) const = default;
};

// False with `error` set (the column and what is wrong) for an unclosed quote or text glued to a
// closing quote.
bool TokenizeScenarioLine(std::string_view line, std::vector<ScenarioToken>& out, std::string& error);

}  // namespace rq
