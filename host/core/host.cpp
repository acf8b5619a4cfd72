/*
 * Starts the module, runs work for it one action at a time and keeps its windows, focus and one
 * command. Commands and change reports go through Post, whose loop takes back the UV set and tells
 * the windows of document changes after each action. The destructor closes the windows first, then
 * drops the command and last shuts the module down.
 */
#include "host/core/host.h"

#include "host/core/system/text.h"

namespace host {

using namespace sdk;

Host::Host(Document& edited, FrontEnd& shownBy) : MeshServices(edited), frontEnd(shownBy)
{
    table.services = this;
}

Host::~Host()
{
    // Anything posted while the windows close is only queued and never run.
    busy = true;
    while (!windows.empty())
        CloseWindow(*windows.begin()->second);
    command.reset();
    if (entry)
        entry(ACTION_SHUT_DOWN, nullptr, nullptr, nullptr);
}

void Host::LoadModule(const std::filesystem::path& file)
{
    std::string path = std::filesystem::absolute(file).string();
    const auto found = reinterpret_cast<ModuleEntry>(library.emplace(path).Find(MODULE_ENTRY_NAME));
    if (!found)
        throw Error(path + ": the module does not export " + MODULE_ENTRY_NAME);
    if (found(ACTION_START_UP, &table, nullptr, path.data()) != ANSWER_OK)
        throw Error(path + ": the module refused to start in this host");
    // Set only after the module accepted start-up, so the destructor sends the shut-down to a
    // module that started, even when a later step here throws.
    entry = found;

    // NOLINTNEXTLINE(performance-no-int-to-ptr): the entry takes a message's id in a pointer.
    void* const loadResources = reinterpret_cast<void*>(std::intptr_t{PLUGIN_MESSAGE_LOAD_RESOURCES});
    if (entry(ACTION_MESSAGE, loadResources, nullptr, nullptr) != ANSWER_OK)
        throw Error("the module cannot load its string table: " + StringsFailure());
    if (entry(ACTION_START, nullptr, nullptr, nullptr) != ANSWER_OK || !command)
        throw Error(path + ": the module registered no command");
}

void Host::RunCommand()
{
    Post([this] {
        if (command && (command->GetState(GetActiveDocument()) & COMMAND_STATE_ENABLED))
            command->Execute(GetActiveDocument());
    });
}

void Host::ReportDocumentChange()
{
    Post([this] { EventAdd(); });
}

void Host::Post(std::function<void()> action)
{
    actions.push_back(std::move(action));
    // An action that posts another lands here with `busy` set: the new one waits in the queue, and
    // the outer loop runs it after the current one and its deliveries.
    if (std::exchange(busy, true))
        return;
    while (!actions.empty()) {
        const std::function<void()> next = std::move(actions.front());
        actions.pop_front();
        next();
        ReclaimUVSet();
        DeliverDocumentChange();
    }
    busy = false;
    frontEnd.Settled();
}

void Host::DeliverDocumentChange()
{
    // The flag is cleared before sending, so a change that a window makes while it handles the
    // message brings another round to all of them.
    while (std::exchange(documentChanged, false))
        for (const auto& [subId, window] : windows) {
            window->Send(MESSAGE_CORE, CORE_DOCUMENT_CHANGED);
            ReclaimUVSet();
        }
}

bool Host::HasCustomGui(int type) const
{
    return type == CUSTOM_BITMAP_BUTTON || type == CUSTOM_CURVE_EDITOR;
}

void Host::MoveFocus(Window& window)
{
    if (focused == &window)
        return;
    if (Window* previous = std::exchange(focused, &window))
        previous->Send(MESSAGE_FOCUS_LOST);
    window.Send(MESSAGE_FOCUS_GAINED);
}

bool Host::OpenWindow(GeDialog& dialog, int subId, const WindowPlacement& placement)
{
    if (dialog.IsOpen() || windows.contains(subId))
        return dialog.IsOpen();
    const auto window = std::make_shared<Window>(*this, dialog, subId, placement);
    if (!window->Build()) {
        window->Destroy();
        return false;
    }
    windows.emplace(subId, window);
    frontEnd.WindowOpened(*window);
    return true;
}

void Host::CloseWindow(Window& window)
{
    if (focused == &window)
        focused = nullptr;
    // The front end hears of it while the window still exists; the erase comes last because it may
    // free the window.
    frontEnd.WindowClosing(window);
    window.Destroy();
    windows.erase(window.SubId());
}

bool Host::RegisterCommand(const String& name, const BaseBitmap* icon, CommandData* newCommand)
{
    // Takes ownership at once, so a refused command is deleted on return.
    std::unique_ptr<CommandData> offered(newCommand);
    if (!offered || command)
        return false;
    command = std::move(offered);
    commandName = name;
    if (icon) {
        commandIcon = std::make_unique<Bitmap>();
        icon->CopyTo(commandIcon.get());
    }
    return true;
}

} // namespace host
