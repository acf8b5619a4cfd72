/*
 * Converts between numbers and text, and cuts texts into parts as views that share the caller's
 * characters, so the text must outlive them.
 */
#include "host/core/system/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace host {
namespace {

/// Reads all of `word`, which unlike for from_chars may start with a plus sign.
template <class Number>
std::optional<Number> ParseWhole(std::string_view word)
{
    // "+5" is read as 5, but "+-5" keeps its plus sign and so fails, as does a lone "+". An empty
    // word, trailing characters as in "12x" and a value out of range give nothing too.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-')
        word.remove_prefix(1);
    Number value = 0;
    const char* const last = word.data() + word.size();
    const auto [end, error] = std::from_chars(word.data(), last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ParseReal(std::string_view word)
{
    if (const auto value = ParseWhole<double>(word))
        return std::isfinite(*value) ? value : std::nullopt;
    // A number too small for a double is out of range to from_chars, but it is simply zero.
    const auto wide = ParseWhole<long double>(word);
    // Where long double has the wider range, 1e-400 arrives here as a value below 1 and becomes 0,
    // while 1e400 is refused.
    return wide && std::abs(*wide) < 1 ? std::optional(0.0) : std::nullopt;
}

std::optional<int> ParseInt(std::string_view word)
{
    return ParseWhole<int>(word);
}

void AppendReal(std::string& text, double value)
{
    std::array<char, 32> digits{};
    // Adding 0.0 turns -0.0 into 0.0, so the text is "0" and not "-0".
    const double withoutNegativeZero = value + 0.0;
    text.append(digits.data(),
                std::to_chars(digits.data(), digits.data() + digits.size(), withoutNegativeZero).ptr);
}

std::string Quoted(std::string_view word)
{
    constexpr std::size_t LONGEST = 40;
    std::string shown(word.substr(0, LONGEST));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    return '"' + shown + (word.size() > LONGEST ? "...\"" : "\"");
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\r";
    // For a text of blanks alone the search gives npos, which `min` limits to the size; below,
    // npos + 1 wraps to 0, and the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

std::string_view TakeUntil(std::string_view& rest, char separator)
{
    const auto length =
        static_cast<std::size_t>(std::find(rest.begin(), rest.end(), separator) - rest.begin());
    const std::string_view taken = rest.substr(0, length);
    // Without a separator the whole text is taken, and `min` keeps the step past the separator
    // within `rest`. Both "a" and "a," give "a" and leave `rest` empty.
    rest.remove_prefix(std::min(length + 1, rest.size()));
    return taken;
}

std::size_t SignatureLength(std::string_view text)
{
    constexpr std::string_view SIGNATURE = "\xEF\xBB\xBF";
    return text.starts_with(SIGNATURE) ? SIGNATURE.size() : 0;
}

} // namespace host
