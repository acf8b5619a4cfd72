#pragma once

#include "host/core/host.h"
#include "host/desktop/dialog_widget.h"
#include "host/desktop/placer.h"
#include "host/desktop/saver.h"

#include <QMessageBox>
#include <QSocketNotifier>

namespace host {

/// The front end with a screen: it shows the host's windows and has each commit saved.
class Desktop final : public FrontEnd {
public:
    /// Loads the module. Throws Error when that fails.
    explicit Desktop(Document& document);

    /// Runs the module's command until its last window closes or a signal ends the program, and
    /// saves to `output`. False when a save failed on the way; throws Error when the last one does.
    bool Run(const std::filesystem::path& output);

    void WindowOpened(Window& window) override;
    void WindowClosing(Window& window) override;
    void AreaDrawn(Window& window) override;
    void Settled() override;

private:
    void CloseAll();
    void ShowSaveFailure(const std::string& reason);

    ViewKeys viewKeys;
    Placer placer;
    /// Closed ones stay, hidden, because a window may close inside one of its own event handlers.
    std::vector<std::unique_ptr<DialogWidget>> widgets;
    std::map<const Window*, DialogWidget*> openWidgets;
    QMessageBox saveFailure;
    QSocketNotifier endSignal;
    Host host;
    std::optional<Saver> saver;
};

} // namespace host
