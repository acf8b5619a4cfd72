/*
 * Holds the gadgets of one dialog and stands between that dialog and the front end. Build binds
 * the window before sending any message, so the dialog can add its gadgets and area in reply. User
 * actions go through Post, which drops them once the window is closed. Groups, the id table and
 * custom gadgets keep bare addresses of gadgets, so the container must never move its elements.
 */
#include "host/core/window.h"

#include "host/core/host.h"

namespace host {

using namespace sdk;

Window::Window(Host& owner, GeDialog& shown, int windowSubId, const WindowPlacement& where)
    : host(owner), dialog(shown), subId(windowSubId), placement(where)
{
    // The root group is the parent of all top-level gadgets and cannot be found by id.
    Gadget& root = gadgets.emplace_back();
    root.request = {.flags = LAYOUT_WIDE_AND_TALL, .columns = 1};
    openGroups.push_back(&root);
}

Gadget* Window::Find(int id) const
{
    const auto found = gadgetsById.find(id);
    return found == gadgetsById.end() ? nullptr : found->second;
}

int Window::Send(int messageId, int id)
{
    BaseContainer message(messageId);
    message.SetLong(KEY_ID, id);
    BaseContainer result;
    return dialog.Message(message, result);
}

bool Window::Build()
{
    open = true;
    dialog.Bind(this);
    if (!Send(MESSAGE_BUILD))
        return false;
    // The area is set up before MESSAGE_INIT, so its frame and least size are known when the
    // dialog initializes.
    if (area)
        area->SetUp(placement.width, placement.height);
    return Send(MESSAGE_INIT) != 0;
}

void Window::Destroy()
{
    // Cleared first, so that actions posted during MESSAGE_DESTROY, or still waiting, do not run.
    open = false;
    Send(MESSAGE_DESTROY);
    area.reset();
    dialog.Bind(nullptr);
}

void Window::Post(std::function<void()> action)
{
    if (!open)
        return;
    // The shared pointer keeps the window and its gadgets alive until the action's turn, and the
    // second test covers a window closed in between.
    host.Post([self = shared_from_this(), action = std::move(action)] {
        if (self->open)
            action();
    });
}

void Window::Edit(Gadget& gadget, double value)
{
    Post([this, &gadget, value] {
        gadget.value = gadget.Held(value);
        Send(MESSAGE_COMMAND, gadget.request.id);
    });
}

void Window::Press(Gadget& gadget)
{
    Post([this, &gadget] {
        // Flips between 0 and 1. A plain button keeps its value and only sends the command.
        if (gadget.IsEditable())
            gadget.value = 1.0 - gadget.value;
        Send(MESSAGE_COMMAND, gadget.request.id);
    });
}

void Window::Confirm()
{
    Post([this] { Send(MESSAGE_COMMAND, COMMAND_OK); });
}

void Window::Focus()
{
    Post([this] { host.MoveFocus(*this); });
}

void Window::Close()
{
    Post([this] {
        // A nonzero answer keeps the window open.
        if (!Send(MESSAGE_ASK_CLOSE))
            host.CloseWindow(*this);
    });
}

void Window::ResizeArea(int width, int height)
{
    // Destroy clears open before it drops the area, so an action that still runs finds one.
    if (area)
        Post([this, width, height] { area->Resize(width, height); });
}

void Window::HoverOverArea(Position position)
{
    if (area)
        Post([this, position] { area->Hover(position); });
}

void Window::DragInArea(PointerSource source)
{
    if (area)
        Post([this, source = std::move(source)] {
            host.MoveFocus(*this);
            area->Drag(source);
        });
}

void Window::Add(const GadgetRequest& request)
{
    Gadget& gadget = gadgets.emplace_back();
    gadget.request = request;
    // The gadget joins the enclosing group before it may become the open group itself.
    openGroups.back()->children.push_back(&gadget);
    // When an id comes twice, emplace keeps the first gadget under it.
    if (request.kind != GadgetKind::Separator)
        gadgetsById.emplace(request.id, &gadget);
    // These limits make Held turn an edit of 3 into 1.
    if (request.kind == GadgetKind::CheckBox || request.kind == GadgetKind::BitmapButton)
        gadget.format = {Unit::Integer, 0.0, 1.0};
    if (request.kind == GadgetKind::Group || request.kind == GadgetKind::TabGroup)
        openGroups.push_back(&gadget);
}

CustomGui* Window::AddCustom(int type, GadgetRequest request, const BaseContainer& settings)
{
    if (!host.HasCustomGui(type))
        return nullptr;
    request.kind = type == CUSTOM_BITMAP_BUTTON ? GadgetKind::BitmapButton : GadgetKind::CurveEditor;
    Add(request);
    // Add has just put the new gadget at the back.
    Gadget& gadget = gadgets.back();
    if (type == CUSTOM_BITMAP_BUTTON) {
        gadget.isToggle = settings.GetBool(BITMAP_BUTTON_TOGGLE);
        gadget.custom = std::make_unique<BitmapButton>(gadget);
    } else {
        gadget.custom = std::make_unique<CurveEditor>(settings);
    }
    return gadget.custom.get();
}

void Window::AddItem(int comboId, int itemId, const String& label)
{
    if (Gadget* combo = Find(comboId))
        combo->items.push_back({itemId, label});
}

void Window::EndGroup()
{
    // A surplus call is ignored, so the root group stays open for later gadgets.
    if (openGroups.size() > 1)
        openGroups.pop_back();
}

void Window::Attach(GeUserArea& userArea)
{
    // The old area has to go first. Its destructor unbinds its user area, and after a plain
    // assignment that would undo the binding the new one has just made.
    area.reset();
    area = std::make_unique<Area>(userArea, dialog, [this] { host.GetFrontEnd().AreaDrawn(*this); });
}

void Window::SetNumber(int id, double value, const NumberFormat& format)
{
    if (Gadget* gadget = Find(id)) {
        // The dialog's own values are stored as given; only the user's edits pass through Held.
        gadget->value = value;
        gadget->format = format;
        ++gadget->revision;
    }
}

std::optional<double> Window::GetNumber(int id) const
{
    const Gadget* gadget = Find(id);
    return gadget ? std::optional(gadget->value) : std::nullopt;
}

void Window::SetText(int id, const String& text)
{
    if (Gadget* gadget = Find(id))
        gadget->request.text = text;
}

void Window::SetEnabled(int id, bool enabled)
{
    if (Gadget* gadget = Find(id))
        gadget->enabled = enabled;
}

void Window::SetHidden(int id, bool hidden)
{
    if (Gadget* gadget = Find(id))
        gadget->hidden = hidden;
}

CustomGui* Window::FindCustom(int id)
{
    const Gadget* gadget = Find(id);
    return gadget ? gadget->custom.get() : nullptr;
}

} // namespace host
