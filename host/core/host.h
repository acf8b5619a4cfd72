// The host without a screen: it loads a module, owns its command and windows, and orders its callbacks.
#pragma once

#include "host/core/mesh_services.h"
#include "host/core/system/platform.h"
#include "host/core/window.h"

namespace host {

/// What shows the windows. This base shows nothing.
class FrontEnd : public sdk::Interface {
public:
    virtual void WindowOpened(Window& /*window*/) {}
    /// The window and its gadgets must not be used after this.
    virtual void WindowClosing(Window& /*window*/) {}
    virtual void AreaDrawn(Window& /*window*/) {}
    /// Every callback has returned. Any gadget, and the document, may have changed.
    virtual void Settled() {}
};

class Host : public MeshServices {
public:
    /// Both have to outlive the host.
    Host(Document& edited, FrontEnd& shownBy);
    /// Closes the windows, then destroys the command, then shuts the module down.
    ~Host() override;

    /// Starts the module, which registers its command. Throws Error when it does not get that far.
    void LoadModule(const std::filesystem::path& file);
    void RunCommand();
    /// To call when the user has changed the selection.
    void ReportDocumentChange();

    /// Runs an action that may call the module: at once, or after the callbacks that are running or
    /// waiting. A queued document change is delivered between two actions.
    void Post(std::function<void()> action);

    sdk::CommandData* Command() { return command.get(); }
    const std::string& CommandName() const { return commandName; }
    /// Null when the command has none.
    const Bitmap* CommandIcon() const { return commandIcon.get(); }
    /// The open windows by sub id.
    const std::map<int, std::shared_ptr<Window>>& Windows() const { return windows; }

    // For the windows.
    FrontEnd& GetFrontEnd() { return frontEnd; }
    virtual bool HasCustomGui(int type) const;
    void MoveFocus(Window& window);
    void CloseWindow(Window& window);

    // For the module.
    void EventAdd() override { documentChanged = true; }
    bool RegisterCommand(const sdk::String& name, const sdk::BaseBitmap* icon,
                         sdk::CommandData* newCommand) override;
    bool OpenWindow(sdk::GeDialog& dialog, int subId, const sdk::WindowPlacement& placement) override;

private:
    void DeliverDocumentChange();

    FrontEnd& frontEnd;
    sdk::ServiceTable table;
    std::optional<SharedLibrary> library;
    sdk::ModuleEntry entry = nullptr; ///< Set once the module has accepted the start-up.
    std::unique_ptr<sdk::CommandData> command;
    std::string commandName;
    std::unique_ptr<Bitmap> commandIcon;

    std::map<int, std::shared_ptr<Window>> windows;
    Window* focused = nullptr;
    std::deque<std::function<void()>> actions;
    bool busy = false;
    bool documentChanged = false;
};

} // namespace host
