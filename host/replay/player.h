#pragma once

#include "host/core/host.h"

#include <ostream>

namespace host {

/// Plays the lines of a script as a user's actions. See the README for the words.
class Player {
public:
    /// `print` lines write to `printed`.
    Player(Host& running, std::ostream& printed) : host(running), out(printed) {}

    /// Stops at the first bad line, with an Error of the form "name:line: reason".
    void Play(std::string_view script, const std::string& name);

private:
    class Words;

    struct Target {
        Window& window;
        Gadget& gadget;
    };

    void PlayLine(std::string_view line);
    void Set(Words& words);
    void Click(Words& words);
    void Drag(Words& words);
    void Size(Words& words);
    void Select(Words& words);
    void Close(Words& words);
    void Open(Words& words);
    void Print(Words& words);
    void Shot(Words& words);

    Target FindGadget(Words& words) const;
    Window& CanvasWindow() const;

    Host& host;
    std::ostream& out;
};

} // namespace host
