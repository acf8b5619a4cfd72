// Errors for the user, and numbers as text whatever the locale.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

/// A failure whose text is one line, fit to show as it is.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Takes a long text piece by piece.
using TextSink = std::function<void(std::string_view)>;

/// The finite number that is the whole of `word`.
std::optional<double> ParseReal(std::string_view word);
std::optional<int> ParseInt(std::string_view word);

/// Appends the shortest text that reads back as exactly this number.
void AppendReal(std::string& text, double value);

/// A word from a file, made short and printable for a message.
std::string Quoted(std::string_view word);

std::string_view Trimmed(std::string_view text);

/// Takes the text up to the first `separator` off the front of `rest`, and the separator with it.
std::string_view TakeUntil(std::string_view& rest, char separator);

/// The length of the UTF-8 signature that some editors put in front of a text; 0 without one.
std::size_t SignatureLength(std::string_view text);

} // namespace host
