#include "host/desktop/view_keys.h"

#include <QApplication>
#include <QWidget>
#include <span>

// Last, because its macros clash with Qt's names.
#include <X11/XKBlib.h>
#undef KeyPress
#undef KeyRelease

namespace host {
namespace {

/// An X server repeats a key as a release and a press, and Qt knows that release for a false one only if
/// the press has happened to arrive already. This has the server leave the release out.
void AskForTrueReleasesOnly()
{
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        x11 && x11->display())
        XkbSetDetectableAutoRepeat(x11->display(), True, nullptr);
}

bool IsModifier(int key)
{
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr;
}

bool MouseIsOverActiveWindow()
{
    const QWidget* const active = QApplication::activeWindow();
    return active && active->underMouse();
}

} // namespace

ViewKeys::ViewKeys()
{
    AskForTrueReleasesOnly();
    QCoreApplication::instance()->installEventFilter(this);
}

bool ViewKeys::IsHeld(Qt::Key key) const
{
    return std::any_of(held.begin(), held.end(), [key](const HeldKey& one) { return one.key == key; });
}

bool ViewKeys::eventFilter(QObject* watched, QEvent* event)
{
    // The releases will go to another program.
    if (event->type() == QEvent::ApplicationDeactivate)
        held.clear();
    // Input comes to a window once, and may then pass through several widgets.
    if (!watched->isWindowType() || !event->spontaneous())
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        Settle(held.end(), watched);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;

    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool taken = Follow(watched, key);
    for (const Watcher& watcher : watchers)
        watcher(key.modifiers());
    return taken;
}

bool ViewKeys::Follow(QObject* window, const QKeyEvent& event)
{
    const bool pressed = event.type() == QEvent::KeyPress;
    const auto found = std::find_if(
        held.begin(), held.end(), [&](const HeldKey& one) { return one.scanCode == event.nativeScanCode(); });
    if (found == held.end()) {
        if (pressed && (event.key() == VIEW_MOVE_KEY || event.key() == VIEW_SCALE_KEY)) {
            held.push_back(
                {event.nativeScanCode(), event.key(), window, std::unique_ptr<QKeyEvent>(event.clone())});
            return true;
        }
        if (pressed && !IsModifier(event.key()))
            Settle(held.end(), window);
    } else if (pressed || event.isAutoRepeat()) {
        // Held this long with the mouse elsewhere, it is waiting for a drag, even if none comes.
        if (!MouseIsOverActiveWindow())
            Settle(held.end(), nullptr);
        return true;
    } else {
        Settle(found + 1, window);
        held.erase(found);
    }
    return false;
}

void ViewKeys::Settle(HeldKeys::iterator end, QObject* window)
{
    for (HeldKey& one : std::span(held.begin(), end))
        if (const std::unique_ptr<QKeyEvent> press = std::move(one.press); press && one.window == window)
            QCoreApplication::sendEvent(window, press.get());
}

} // namespace host
