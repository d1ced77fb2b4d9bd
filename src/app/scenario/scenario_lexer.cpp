/*
 * Walks a line once from left to right, joining bare characters and quoted parts into tokens.
 * Beside each token it keeps the exact slice of the line, so `tokens` and `written` have the same
 * length and can share an index. An unclosed quote empties both and sets `error`.
 */
#include "app/scenario/scenario_lexer.h"

namespace wrapline {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

LexedLine lex_scenario_line(std::string_view line) {
    LexedLine out;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && is_blank(line[i])) ++i;
        if (i >= n || line[i] == '#') break;

        ScriptToken token;
        const size_t begin = i;
        // A `#` ends a bare word it touches, so `a#b` gives just `a`.
        while (i < n && !is_blank(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                token.text += line[i++];
                continue;
            }
            const size_t opened = i++;
            // Set even for `""`, which is how an empty text still becomes a token.
            token.quoted = true;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                    continue;
                }
                token.text += c;
                ++i;
            }
            if (!closed) {
                out.tokens.clear();
                out.written.clear();
                out.error = "unterminated quote (opened at column " + std::to_string(opened + 1) + ")";
                return out;
            }
        }
        out.tokens.push_back(std::move(token));
        out.written.emplace_back(line.substr(begin, i - begin));
    }
    return out;
}

}  // namespace wrapline
