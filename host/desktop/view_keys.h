#pragma once

#include <QKeyEvent>
#include <functional>
#include <memory>
#include <vector>

namespace host {

constexpr Qt::Key VIEW_MOVE_KEY = Qt::Key_1;
constexpr Qt::Key VIEW_SCALE_KEY = Qt::Key_2;

/// Follows the two view keys through all of the application's windows. They are digits too, and only what
/// comes after the press tells which was meant, so it reaches a widget only once it has proved to be typing.
/// Their repeats never do.
class ViewKeys final : public QObject {
public:
    using Watcher = std::function<void(Qt::KeyboardModifiers)>;

    ViewKeys();

    bool IsHeld(Qt::Key key) const;
    /// `watcher` is called after each press and release of any key, for as long as this object lives.
    void Watch(Watcher watcher) { watchers.push_back(std::move(watcher)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        quint32 scanCode = 0; ///< Unlike `key`, this is the same whatever Shift does before the release.
        int key = 0;
        const QObject* window = nullptr;
        std::unique_ptr<QKeyEvent> press; ///< While it may yet be typing.
    };
    using HeldKeys = std::vector<HeldKey>;

    /// True when the event is to go no further.
    bool Follow(QObject* window, const QKeyEvent& event);
    /// Ends the doubt about the keys before `end`: they are typed if they went down in `window`.
    void Settle(HeldKeys::iterator end, QObject* window);

    HeldKeys held; ///< In the order of their presses.
    std::vector<Watcher> watchers;
};

} // namespace host
