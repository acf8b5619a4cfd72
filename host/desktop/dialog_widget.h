#pragma once

#include "host/desktop/area_widget.h"

#include <QAbstractButton>

namespace host {

/// The picture with its alpha channel; an empty one for null.
QPixmap ToPixmap(const Bitmap* bitmap);

/// A window on the screen, built from whatever gadgets the dialog has described.
class DialogWidget final : public QWidget {
public:
    DialogWidget(Window& shown, ViewKeys& keys);

    /// The place that the dialog asks for, enlarged to hold its gadgets.
    QRect AskedPlace() const;
    /// Brings every widget in line with its gadget.
    void Sync();
    void RepaintArea();
    /// Asks the host to close the window, which it does once a drag under way has ended.
    void RequestClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* Build(Gadget& gadget);
    QWidget* Create(Gadget& gadget);
    QWidget* CreateGroup(Gadget& gadget);
    QWidget* CreateTabGroup(Gadget& gadget);
    QWidget* CreateLabel(Gadget& gadget);
    QWidget* CreateButton(Gadget& gadget, QAbstractButton* button);
    QWidget* CreateField(Gadget& gadget);
    QWidget* CreateSlider(Gadget& gadget);
    QWidget* CreateComboBox(Gadget& gadget);

    std::shared_ptr<Window> hostWindow; ///< Shared, since a widget cannot be deleted the moment it closes.
    ViewKeys& viewKeys;
    std::vector<std::function<void()>> syncSteps;
    AreaWidget* area = nullptr;
    int rowHeight = 0; ///< Of every one-line control, so that neighbouring columns line up.
};

} // namespace host
