/*
 * Turns the text of a script into calls on the host, one line at a time. Play cuts off a line,
 * PlayLine picks the member function for its first word, and that function takes its arguments
 * from the same Words object. Bad input is thrown as an Error from wherever it is noticed. Play
 * catches it, puts the script's name and the line number in front and throws it on, which ends the
 * script.
 */
#include "host/replay/player.h"

#include "host/core/system/text.h"

namespace host {
namespace {

using sdk::GadgetKind;

/// Looks a word up in a table of pairs.
template <class Value>
Value Choose(std::string_view word, std::initializer_list<std::pair<std::string_view, Value>> table)
{
    // Collects the names passed on the way, so that a failed search can list the whole table.
    std::string known;
    for (const auto& [name, value] : table) {
        if (name == word)
            return value;
        known += known.empty() ? "" : ", ";
        known += name;
    }
    throw Error("unknown word " + Quoted(word) + "; expected one of: " + known);
}

double ToReal(std::string_view word)
{
    const std::optional<double> value = ParseReal(word);
    if (!value)
        throw Error(Quoted(word) + " is not a finite number");
    return *value;
}

/// Fractions of a pixel are dropped, as the canvas would drop them.
Position ToPosition(std::string_view word)
{
    std::string_view rest = word;
    // Takes x off the front and leaves y in `rest`: "120,80" is read as 120 and then 80.
    const std::optional<double> x = ParseReal(TakeUntil(rest, ','));
    const std::optional<double> y = ParseReal(rest);
    if (!x || !y)
        throw Error(Quoted(word) + " is not a position like 120,80");
    return {sdk::ToInt(*x), sdk::ToInt(*y)};
}

Error Unsuited(const Gadget& gadget, const std::string& reason)
{
    return Error{"gadget " + std::to_string(gadget.request.id) + ' ' + reason};
}

} // namespace

// Reads a line from left to right. `rest` is trimmed after each word, so it is empty exactly when
// no word is left. The words are views into the script's text and must not outlive it.
class Player::Words {
public:
    explicit Words(std::string_view line) : rest(Trimmed(line)) {}

    bool AtEnd() const { return rest.empty(); }

    /// `what` names the word in the message when it is missing.
    std::string_view Next(const std::string& what)
    {
        Require(what);
        // Without a blank the search gives npos, and substr then takes all that is left.
        const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
        rest = Trimmed(rest.substr(word.size()));
        return word;
    }

    int NextInt(const std::string& what)
    {
        const std::string_view word = Next(what);
        const std::optional<int> value = ParseInt(word);
        if (!value)
            throw Error(Quoted(word) + " is not " + what);
        return *value;
    }

    // Takes the remainder whole, blanks included, which suits lists and file names.
    std::string_view Rest(const std::string& what)
    {
        Require(what);
        return std::exchange(rest, {});
    }

    // Called before an action takes effect, so that a line with surplus words is refused before it
    // changes anything.
    void Finish() const
    {
        if (!AtEnd())
            throw Error("unexpected " + Quoted(rest));
    }

private:
    void Require(const std::string& what) const
    {
        if (AtEnd())
            throw Error(what + " is missing");
    }

    std::string_view rest;
};

void Player::Play(std::string_view script, const std::string& name)
{
    script.remove_prefix(SignatureLength(script));
    // Blank lines and comments pass through here too, so `number` agrees with the line in the
    // script.
    for (int number = 1; !script.empty(); ++number) {
        try {
            PlayLine(TakeUntil(script, '\n'));
        } catch (const Error& error) {
            throw Error(name + ':' + std::to_string(number) + ": " + error.what());
        }
    }
}

void Player::PlayLine(std::string_view line)
{
    // Everything from the first '#' is dropped before the words are read, so no argument can
    // contain one.
    Words words(TakeUntil(line, '#'));
    if (words.AtEnd())
        return;
    const auto action =
        Choose<void (Player::*)(Words&)>(words.Next("an action"), {{"set", &Player::Set},
                                                                   {"click", &Player::Click},
                                                                   {"drag", &Player::Drag},
                                                                   {"size", &Player::Size},
                                                                   {"select", &Player::Select},
                                                                   {"close", &Player::Close},
                                                                   {"open", &Player::Open},
                                                                   {"print", &Player::Print},
                                                                   {"shot", &Player::Shot}});
    (this->*action)(words);
    // An action may succeed and still leave a violation with the host. Checking after each line
    // ties it to the action that caused it.
    if (!host.Violations().empty())
        throw Error(host.Violations().front());
}

Player::Target Player::FindGadget(Words& words) const
{
    const int id = words.NextInt("a gadget id");
    // The windows are searched in the order of their sub-ids, and the first one that has the
    // gadget is taken.
    for (const auto& [subId, window] : host.Windows())
        if (Gadget* gadget = window->Find(id))
            return {*window, *gadget};
    throw Error("no open window has a gadget " + std::to_string(id));
}

Window& Player::CanvasWindow() const
{
    for (const auto& [subId, window] : host.Windows())
        if (window->GetArea())
            return *window;
    throw Error("the window of the canvas is closed");
}

void Player::Set(Words& words)
{
    const auto [window, gadget] = FindGadget(words);
    const std::string_view word = words.Next("a value");
    const double value = ToReal(word);
    words.Finish();
    if (!gadget.IsEditable())
        throw Unsuited(gadget, "has no value to set");
    // 2.0 passes and 2.5 is refused. Like the other checks here, this comes before Edit, so a
    // refused value never reaches the gadget.
    if (gadget.format.unit == sdk::Unit::Integer && value != std::trunc(value))
        throw Unsuited(gadget, "takes a whole number, not " + Quoted(word));
    if (gadget.request.kind == GadgetKind::ComboBox && !gadget.HasItem(value))
        throw Unsuited(gadget, "has no item " + Quoted(word));
    // A toggle can only be pressed, and a user would not press one that is as wanted already.
    if (!gadget.isToggle || gadget.Held(value) != gadget.value)
        window.Edit(gadget, value);
}

void Player::Click(Words& words)
{
    const auto [window, gadget] = FindGadget(words);
    words.Finish();
    const GadgetKind kind = gadget.request.kind;
    if (kind != GadgetKind::Button && kind != GadgetKind::BitmapButton && kind != GadgetKind::CheckBox)
        throw Unsuited(gadget, "is not a button");
    window.Press(gadget);
}

void Player::Drag(Words& words)
{
    PointerState state;
    state.left = true;
    std::string_view word = words.Next("a position");
    // Words before the first position are modifiers: in "drag shift pan 10,10 40,10" two flags are
    // set before 10,10 ends the loop. A misspelt modifier also starts with a letter and has no
    // comma, so Choose reports it with the list of known ones. front() needs a word that is not
    // empty, which Next ensures.
    for (; word.front() >= 'a' && word.find(',') == std::string_view::npos; word = words.Next("a position"))
        *Choose<bool*>(word, {{"shift", &state.shift},
                              {"ctrl", &state.ctrl},
                              {"pan", &state.viewMove},
                              {"zoom", &state.viewScale}}) = true;
    if (state.viewMove && state.viewScale)
        throw Error("a drag is either a pan or a zoom");
    // All positions are parsed before the drag starts, so a bad one at the end stops the line
    // before the mouse goes down.
    std::vector<Position> positions{ToPosition(word)};
    while (!words.AtEnd())
        positions.push_back(ToPosition(words.Next("a position")));

    // Each call gives the next state of the mouse. With 10,10 and 40,10 the first two calls report
    // the button held there, and the third reports it released, still at 40,10. The lambda has its
    // own copies, so it does not depend on this function's locals.
    CanvasWindow().DragInArea([state, positions, step = std::size_t{0}]() mutable {
        state.left = step < positions.size();
        if (state.left)
            state.position = positions[step++];
        return state;
    });
}

void Player::Size(Words& words)
{
    constexpr int LONGEST_SIDE = 8192;
    const int width = words.NextInt("a width");
    const int height = words.NextInt("a height");
    words.Finish();
    // Looking at the smaller and the larger side covers both: 0 by 100 fails on the first test,
    // 100 by 8193 on the second.
    if (std::min(width, height) < 1 || std::max(width, height) > LONGEST_SIDE)
        throw Error("the sides of the canvas have to be from 1 to " + std::to_string(LONGEST_SIDE) +
                    " pixels");
    CanvasWindow().ResizeArea(width, height);
}

void Player::Select(Words& words)
{
    const auto kind = Choose<std::optional<SelectionKind>>(words.Next("what to select"),
                                                           {{"none", std::nullopt},
                                                            {"polygons", SelectionKind::Polygons},
                                                            {"islands", SelectionKind::Islands},
                                                            {"corners", SelectionKind::Corners}});
    // An empty `kind` stands for "none", which takes no list.
    if (kind) {
        host.GetActiveDocument()->Select(*kind, words.Rest("a list"));
    } else {
        words.Finish();
        host.GetActiveDocument()->SelectNone();
    }
    // The selection was changed directly in the document, so the host is told here, once for both
    // branches.
    host.ReportDocumentChange();
}

void Player::Close(Words& words)
{
    const std::string_view name = words.Next("the window");
    const int subId = Choose<int>(name, {{"editor", 0}, {"view", 1}});
    words.Finish();
    // Without this test at() would throw std::out_of_range, which Play does not catch as an Error,
    // and the line number would be lost.
    if (!host.Windows().contains(subId))
        throw Error("the " + std::string(name) + " is closed already");
    host.Windows().at(subId)->Close();
}

void Player::Open(Words& words)
{
    words.Finish();
    host.RunCommand();
}

void Player::Print(Words& words)
{
    // `gadget` is a reference inside Target, so it stays valid after the temporary Target is gone.
    const Gadget& gadget = FindGadget(words).gadget;
    words.Finish();
    const GadgetKind kind = gadget.request.kind;
    std::string text;
    // Tabs and bitmap buttons are not covered by IsEditable alone, yet have a number to print.
    // Static texts, buttons and groups print their caption instead, and other kinds are refused.
    if (gadget.IsEditable() || kind == GadgetKind::TabGroup || kind == GadgetKind::BitmapButton)
        AppendReal(text, gadget.value);
    else if (kind == GadgetKind::StaticText || kind == GadgetKind::Button || kind == GadgetKind::Group)
        text = gadget.request.text;
    else
        throw Unsuited(gadget, "has no value or text");
    out << text << '\n';
}

void Player::Shot(Words& words)
{
    // The name may contain blanks, since the rest of the line is taken as it stands.
    const std::string_view file = words.Rest("a file name");
    SavePng(CanvasWindow().GetArea()->Frame(), file);
}

} // namespace host
