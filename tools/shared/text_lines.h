// Splitting a text at its line feeds.
#ifndef TESSARON_TEXT_LINES_H
#define TESSARON_TEXT_LINES_H

#include <stddef.h>

#include <string>
#include <vector>

namespace text_lines {

// Every piece of `text` between line feeds, without the '\n': n line feeds
// give n + 1 pieces, the last one empty when the text ends in a line feed.
// With `drop_cr`, a CR ending a piece is dropped too.
inline std::vector<std::string> Pieces(const char *text, size_t size, bool drop_cr) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = 0; at <= size; ++at) {
        if (at < size && text[at] != '\n')
            continue;
        size_t end = at;
        if (drop_cr && end > start && text[end - 1] == '\r')
            --end;
        pieces.emplace_back(text + start, end - start);
        start = at + 1;
    }
    return pieces;
}

inline std::vector<std::string> Pieces(const std::string &text, bool drop_cr) {
    return Pieces(text.data(), text.size(), drop_cr);
}

// The lines of a text: its pieces, less the empty one after a final line
// feed (and none at all for an empty text).
inline std::vector<std::string> Lines(const std::string &text, bool drop_cr) {
    std::vector<std::string> lines = Pieces(text, drop_cr);
    if (text.empty() || text.back() == '\n')
        lines.pop_back();
    return lines;
}

} // namespace text_lines

#endif
