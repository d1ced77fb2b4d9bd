#pragma once
// Splits one line of a scenario script into tokens: blanks separate them, `#`
// outside quotes ends the line, double quotes group a text with blanks.

#include <string>
#include <string_view>
#include <vector>

namespace wrapline {

struct ScriptToken {
    std::string text;     // quotes removed, escapes applied
    bool quoted = false;  // some part of it was written in quotes
    friend bool operator==(const ScriptToken&, const ScriptToken&) = default;
};

struct LexedLine {
    std::vector<ScriptToken> tokens;
    std::vector<std::string> written;  // each token as the line writes it, quotes and escapes kept
    std::string error;  // empty when the line is well formed
};

// Inside quotes `\"` is a quote and `\\` a backslash; any other backslash is
// kept as written, so Windows-style paths survive. Quoted and bare parts next
// to each other join into one token (`Slot="a b"`).
LexedLine lex_scenario_line(std::string_view line);

}  // namespace wrapline
