/*
 * Cuts one line into words in a single left-to-right pass, marking the quoted ones so that later
 * readers can keep them as text.
 */
#include "app/scenario/ScenarioTokenizer.h"

namespace rq {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

bool TokenizeScenarioLine(std::string_view line, std::vector<ScenarioToken>& out, std::string& error) {
    // Words read before an error stay in the list, so it is complete only when the result is true.
    out.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        ScenarioToken token;
        if (line[i] == '"') {
            const size_t start = i;
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                // A backslash escapes just a quote or another backslash and is otherwise kept:
                // "a\"b" gives a"b, while "C:\dir" stays as written.
                if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                    continue;
                }
                ++i;
                if (c == '"') {
                    closed = true;
                    break;
                }
                token.text += c;
            }
            if (!closed) {
                error = "column " + std::to_string(start + 1) + ": the quote is never closed";
                return false;
            }
            // Here i is already past the closing quote, so "ab"c fails at column 5, counted from
            // 1.
            if (i < n && !IsSpace(line[i])) {
                error = "column " + std::to_string(i + 1) + ": put a space after the closing quote";
                return false;
            }
        } else {
            while (i < n && !IsSpace(line[i])) token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

}  // namespace rq
