// The words of an OBJ file, as its reader and its writer both see them.
#pragma once

#include "host/core/system/text.h"

namespace host {

class ObjScanner {
public:
    ObjScanner(std::string_view fileText, std::size_t offset) : text(fileText), at(offset) {}

    std::size_t Offset() const { return at; }
    bool AtEnd() const { return at >= text.size(); }

    /// The statement's next word, a view into the text; empty at its end or its comment.
    std::string_view Word()
    {
        SkipBlanks();
        const std::size_t begin = at;
        while (!AtEnd() && !AtWordEnd())
            ++at;
        return text.substr(begin, at - begin);
    }

    /// Moves to the start of the next line.
    void NextLine()
    {
        while (!AtEnd() && !IsLineEnd(text[at]))
            ++at;
        if (!AtEnd())
            at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    }

    /// Moves past the rest of the statement, over as many lines as it is continued on.
    void NextStatement()
    {
        while (!Word().empty()) {
        }
        NextLine();
    }

    static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    bool AtContinuation() const
    {
        return text[at] == '\\' && at + 1 < text.size() && IsLineEnd(text[at + 1]);
    }

    bool AtWordEnd() const
    {
        // This runs for most characters of a file, and one test rules out all of those in numbers.
        const char c = text[at];
        if (c >= '+' && c <= '9') [[likely]]
            return false;
        return IsBlank(c) || IsLineEnd(c) || c == '#' || AtContinuation();
    }

    void SkipBlanks()
    {
        while (!AtEnd()) {
            if (IsBlank(text[at]))
                ++at;
            else if (AtContinuation())
                NextLine();
            else
                return;
        }
    }

    std::string_view text;
    std::size_t at;
};

/// For a statement that lists corners, how many numbers stand between its keyword and the first corner.
inline std::optional<int> NumbersBeforeCorners(std::string_view keyword)
{
    constexpr int PARAMETER_BOUNDS = 4;
    if (keyword == "f" || keyword == "l" || keyword == "p" || keyword == "fo")
        return 0;
    return keyword == "surf" ? std::optional(PARAMETER_BOUNDS) : std::nullopt;
}

/// A corner's "v/vt/vn", as views into it. The last two may be empty.
struct ObjReference {
    explicit ObjReference(std::string_view word)
        : point(TakeUntil(word, '/')), texture(TakeUntil(word, '/')), normal(word)
    {
    }

    std::string_view point;
    std::string_view texture;
    std::string_view normal;
};

} // namespace host
