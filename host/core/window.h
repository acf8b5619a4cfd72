#pragma once

#include "host/core/ui/area.h"
#include "host/core/ui/gadget.h"

#include <deque>
#include <map>

namespace host {

class Host;

/// One opening of a dialog: its gadgets, and the way from the user's actions to its callbacks.
class Window final : public sdk::DialogWindow, public std::enable_shared_from_this<Window> {
public:
    Window(Host& owner, sdk::GeDialog& shown, int windowSubId, const sdk::WindowPlacement& where);

    int SubId() const { return subId; }
    const sdk::WindowPlacement& Placement() const { return placement; }
    const std::string& Title() const { return title; }
    Gadget& Root() { return gadgets.front(); }
    /// Null when the window has no such gadget.
    Gadget* Find(int id) const;
    /// The user area, or null.
    Area* GetArea() { return area.get(); }

    // The user's actions. While a callback runs they wait for its end, and are dropped if the window
    // has closed by then.

    /// Sets the value, held to the gadget's range, and sends its command.
    void Edit(Gadget& gadget, double value);
    /// Presses a button. A toggle or a check box changes its state first.
    void Press(Gadget& gadget);
    /// Sends COMMAND_OK.
    void Confirm();
    void Focus();
    void Close();
    void ResizeArea(int width, int height);
    void HoverOverArea(Position position);
    /// Gives the window the focus, and its user area the drag.
    void DragInArea(PointerSource source);

    // For the host.

    /// Runs the callbacks of an opening. False when the dialog refuses.
    bool Build();
    /// Tells the dialog, and cuts it loose.
    void Destroy();
    /// Calls the dialog with a message that may carry an id.
    int Send(int messageId, int id = 0);

    // For the dialog.

    void SetTitle(const sdk::String& text) override { title = text; }
    void Add(const sdk::GadgetRequest& request) override;
    sdk::CustomGui* AddCustom(int type, sdk::GadgetRequest request,
                              const sdk::BaseContainer& settings) override;
    void AddItem(int comboId, int itemId, const sdk::String& label) override;
    void SetGroupMargins(const sdk::Margins& margins) override { openGroups.back()->margins = margins; }
    void EndGroup() override;
    void Attach(sdk::GeUserArea& userArea) override;
    void SetNumber(int id, double value, const sdk::NumberFormat& format) override;
    std::optional<double> GetNumber(int id) const override;
    void SetText(int id, const sdk::String& text) override;
    void SetEnabled(int id, bool enabled) override;
    void SetHidden(int id, bool hidden) override;
    sdk::CustomGui* FindCustom(int id) override;
    void TakeFocus() override { Focus(); }

private:
    void Post(std::function<void()> action);

    Host& host;
    sdk::GeDialog& dialog;
    int subId;
    sdk::WindowPlacement placement;
    bool open = false;
    std::string title;
    std::deque<Gadget> gadgets; ///< The root group first.
    std::map<int, Gadget*> gadgetsById;
    std::vector<Gadget*> openGroups;
    std::unique_ptr<Area> area;
};

} // namespace host
