#include "host/desktop/desktop.h"

#include "host/core/system/files.h"
#include "host/core/system/text.h"

#include <QApplication>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace host {
namespace {

/// Ends the program as an uncaught SIGINT does. A save under way has not touched the output yet, so only
/// its temporary file has to go. Safe in a signal handler.
void EndAtOnce()
{
    if (const char* const temporary = UnfinishedFile())
        unlink(temporary);
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}

/// A descriptor that becomes readable when the program is asked to end. A signal handler can safely do
/// little more than write to a pipe. Nobody reads that while a tool runs, so a second SIGINT does not wait.
int CatchEndSignals()
{
    static std::array<int, 2> ends{};
    static std::atomic_flag interrupted;
    if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw Error("cannot watch for signals: " + std::generic_category().message(errno));
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        std::signal(number, [](int caught) {
            if (caught == SIGINT && interrupted.test_and_set())
                EndAtOnce();
            std::ignore = write(ends[1], "", 1);
        });
    return ends[0];
}

} // namespace

Desktop::Desktop(Document& document)
    : endSignal(CatchEndSignals(), QSocketNotifier::Read), host(document, *this)
{
    host.LoadModule(BundledModulePath());
    QApplication::setWindowIcon(ToPixmap(host.CommandIcon()));
    QApplication::setQuitOnLastWindowClosed(false);
    saveFailure.setWindowTitle(QString::fromStdString(host.CommandName()) + ": not saved");
    saveFailure.setIcon(QMessageBox::Critical);
    saveFailure.setTextFormat(Qt::PlainText);
    saveFailure.setModal(false);
}

bool Desktop::Run(const std::filesystem::path& output)
{
    QObject::connect(&endSignal, &QSocketNotifier::activated, [this] {
        endSignal.setEnabled(false);
        CloseAll();
    });
    saver.emplace(*host.GetActiveDocument(), output,
                  [this](const std::string& reason) { ShowSaveFailure(reason); });

    host.RunCommand();
    if (!openWidgets.empty())
        QApplication::exec();
    const bool allSaved = saver->Finish();
    if (!host.Violations().empty())
        throw Error(host.Violations().front());
    return allSaved;
}

void Desktop::CloseAll()
{
    for (const auto& widget : widgets)
        widget->RequestClose();
}

void Desktop::ShowSaveFailure(const std::string& reason)
{
    std::cerr << reason << '\n';
    saveFailure.setText(
        "Your latest change is not saved.\n\n" + QString::fromStdString(reason) +
        "\n\nMend that before you close the windows. Saving is tried again after each change and on exit.");
    saveFailure.show();
}

void Desktop::WindowOpened(Window& window)
{
    DialogWidget* const widget = widgets.emplace_back(std::make_unique<DialogWidget>(window, viewKeys)).get();
    openWidgets[&window] = widget;
    placer.Show(*widget, widget->AskedPlace());
}

void Desktop::WindowClosing(Window& window)
{
    openWidgets.extract(&window).mapped()->hide();
}

void Desktop::AreaDrawn(Window& window)
{
    if (const auto found = openWidgets.find(&window); found != openWidgets.end())
        found->second->RepaintArea();
}

void Desktop::Settled()
{
    for (const auto& [window, widget] : openWidgets)
        widget->Sync();
    if (saver)
        saver->SaveIfChanged();
    if (openWidgets.empty())
        QApplication::exit();
}

} // namespace host
