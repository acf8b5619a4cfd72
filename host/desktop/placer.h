#pragma once

#include <QWidget>
#include <vector>

namespace host {

/// Opens windows at the places asked for if all of them fit on the screen there. Otherwise it puts them
/// wholly on the screen, and apart if there is room.
class Placer final : public QObject {
public:
    /// `asked` has the corner of the window's frame and the size of its inside.
    void Show(QWidget& window, const QRect& asked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request {
        QWidget* window = nullptr;
        QRect asked;
    };

    void PlaceAll();

    std::vector<Request> requests; ///< From the top down.
    QMargins border;               ///< The window manager's, which is known only once a window is shown.
};

} // namespace host
