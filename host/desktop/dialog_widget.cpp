/*
 * Turns a window's tree of gadgets into Qt widgets, once, in the constructor. While building, each
 * widget leaves steps in a shared list, and Sync runs that list to copy the gadgets' state onto
 * the screen. The user's actions go the other way, through the host window's Edit and Press. The
 * gadgets therefore hold the truth, and what a widget shows by itself lasts until the next Sync.
 */
#include "host/desktop/dialog_widget.h"

#include "host/desktop/curve_widget.h"
#include "host/desktop/number_field.h"
#include "host/sdk/index_lists.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

namespace host {
namespace {

using namespace sdk;

constexpr int COLUMN_SPACING = 6;
constexpr int ROW_SPACING = 3;
constexpr int SHORTEST_SLIDER = 70;
constexpr int SHORTEST_LONE_SLIDER = 180;

// True when all the bits of `flags` are set: with 01 set, asking for 11 gives false, where a plain
// bit test would pass.
bool Has(const Gadget& gadget, int flags)
{
    return (gadget.request.flags & flags) == flags;
}

// Qt stretches a widget over its cell in a direction without an alignment flag, so filling means
// leaving the flag out.
Qt::Alignment AlignmentOf(const Gadget& gadget)
{
    Qt::Alignment alignment;
    alignment.setFlag(Qt::AlignHCenter, !Has(gadget, LAYOUT_FILL_WIDTH));
    alignment.setFlag(Qt::AlignVCenter, !Has(gadget, LAYOUT_FILL_HEIGHT));
    return alignment;
}

QString TextOf(const Gadget& gadget)
{
    return QString::fromStdString(gadget.request.text);
}

/// A button that is nothing but its picture.
class PictureButton final : public QAbstractButton {
public:
    explicit PictureButton(const BitmapButton& images)
    {
        QIcon pictures;
        pictures.addPixmap(ToPixmap(images.Image(false)), QIcon::Normal, QIcon::Off);
        pictures.addPixmap(ToPixmap(images.Image(true)), QIcon::Normal, QIcon::On);
        setIcon(pictures);
        // The unpressed picture sets the size for both states. Without one, Qt's default icon size
        // stays.
        if (const Bitmap* image = images.Image(false))
            setIconSize({image->GetBw(), image->GetBh()});
    }

    QSize sizeHint() const override { return iconSize(); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        constexpr double FADED = 0.45;
        QPainter painter(this);
        painter.setOpacity(isDown() || !isEnabled() ? FADED : 1.0);
        // The mode is Normal even when disabled, so that Qt does not add its own greying to the
        // fading above.
        icon().paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, isChecked() ? QIcon::On : QIcon::Off);
    }
};

QWidget* CreateSeparator()
{
    auto* const line = new QFrame;
    line->setFrameStyle(QFrame::HLine | int{QFrame::Sunken});
    return line;
}

} // namespace

QPixmap ToPixmap(const Bitmap* bitmap)
{
    if (!bitmap)
        return {};
    QImage image(bitmap->GetBw(), bitmap->GetBh(), QImage::Format_ARGB32);
    // The iterator advances in step with x and y, so the rows must stay the outer loop.
    auto pixel = bitmap->Pixels().begin();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, ++pixel)
            image.setPixel(x, y, qRgba(qRed(*pixel), qGreen(*pixel), qBlue(*pixel), bitmap->AlphaAt(x, y)));
    return QPixmap::fromImage(image);
}

// The window must already be owned by a shared_ptr, or shared_from_this throws. The row height is
// measured on a throwaway combo box before Build, which needs it.
DialogWidget::DialogWidget(Window& shown, ViewKeys& keys)
    : hostWindow(shown.shared_from_this()), viewKeys(keys), rowHeight(QComboBox().sizeHint().height())
{
    auto* const layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(Build(shown.Root()));
    // Only now does every widget have a parent. Showing one without a parent, as a step may do,
    // would open it as a window of its own.
    Sync();
    setWindowTitle(QString::fromStdString(shown.Title()));
}

QRect DialogWidget::AskedPlace() const
{
    const WindowPlacement& place = hostWindow->Placement();
    // A dialog that asks for 300 x 200 but needs 320 x 150 gets 320 x 200.
    return {QPoint(place.x, place.y), QSize(place.width, place.height).expandedTo(sizeHint())};
}

void DialogWidget::Sync()
{
    for (const auto& step : syncSteps)
        step();
}

void DialogWidget::RepaintArea()
{
    if (area)
        area->update();
}

void DialogWidget::RequestClose()
{
    // A close waits for the running callback, and a drag's callback runs until a poll fails.
    // Abandoning the drag first lets it end without waiting for the user to release the button.
    if (area)
        area->AbandonDrag();
    hostWindow->Close();
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window by itself: the host closes it, perhaps later, and the front end
    // then hides this widget.
    event->ignore();
    RequestClose();
}

void DialogWidget::changeEvent(QEvent* event)
{
    // Qt sends this event on losing activation too, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        hostWindow->Focus();
    QWidget::changeEvent(event);
}

QWidget* DialogWidget::Build(Gadget& gadget)
{
    QWidget* const widget = Create(gadget);
    const QSize least = QSize(gadget.request.width, gadget.request.height);
    // Zero in both directions means that no size was asked for. If just one is given, the hint
    // fills in the other: 100 x 0 with a hint of 60 x 22 becomes 100 x 22.
    if (!least.isNull())
        widget->setMinimumSize(least.expandedTo(widget->sizeHint()));
    // Steps hold the gadget by reference, and rely on hostWindow to keep its owner alive.
    syncSteps.emplace_back([widget, &gadget] {
        widget->setEnabled(gadget.enabled);
        widget->setHidden(gadget.hidden);
    });
    return widget;
}

QWidget* DialogWidget::Create(Gadget& gadget)
{
    switch (gadget.request.kind) {
    case GadgetKind::Group:
        return CreateGroup(gadget);
    case GadgetKind::TabGroup:
        return CreateTabGroup(gadget);
    case GadgetKind::StaticText:
        return CreateLabel(gadget);
    case GadgetKind::Button:
        return CreateButton(gadget, new QPushButton(TextOf(gadget)));
    case GadgetKind::CheckBox:
        return CreateButton(gadget, new QCheckBox(TextOf(gadget)));
    case GadgetKind::BitmapButton:
        return CreateButton(gadget, new PictureButton(static_cast<const BitmapButton&>(*gadget.custom)));
    case GadgetKind::NumberField:
        return CreateField(gadget);
    case GadgetKind::Slider:
        return CreateSlider(gadget);
    case GadgetKind::ComboBox:
        return CreateComboBox(gadget);
    case GadgetKind::CurveEditor:
        return new CurveWidget(*hostWindow, gadget);
    case GadgetKind::UserArea:
        // Remembered for RepaintArea and RequestClose, which do nothing about an area while this
        // is null.
        return area = new AreaWidget(*hostWindow, viewKeys);
    case GadgetKind::Separator:
        break;
    }
    return CreateSeparator();
}

// No group has a border, so none shows its title.
QWidget* DialogWidget::CreateGroup(Gadget& gadget)
{
    auto* const group = new QWidget;
    auto* const grid = new QGridLayout(group);
    const Margins& margins = gadget.margins;
    grid->setContentsMargins(margins.left, margins.top, margins.right, margins.bottom);
    grid->setHorizontalSpacing(COLUMN_SPACING);
    grid->setVerticalSpacing(ROW_SPACING);

    // At least 1, because the cell is found by division: with 3 columns, child 4 goes to row 1,
    // column 1.
    const int columns = std::max(gadget.request.columns, 1);
    int widest = 0;
    // Packed into the top left corner until a child that grows claims the spare room in its
    // direction.
    Qt::Alignment packing = Qt::AlignLeft | Qt::AlignTop;
    for (int i = 0; i < CountOf(gadget.children); ++i) {
        Gadget& child = *gadget.children[i];
        QWidget* const widget = Build(child);
        grid->addWidget(widget, i / columns, i % columns, AlignmentOf(child));
        widest = std::max(widest, widget->sizeHint().width());
        if (Has(child, LAYOUT_GROW_WIDTH)) {
            grid->setColumnStretch(i % columns, 1);
            packing.setFlag(Qt::AlignLeft, false);
        }
        if (Has(child, LAYOUT_GROW_HEIGHT)) {
            grid->setRowStretch(i / columns, 1);
            packing.setFlag(Qt::AlignTop, false);
        }
    }
    // Room that no gadget asks for stays empty.
    grid->setAlignment(packing);
    if (gadget.request.style & GROUP_EQUAL_COLUMNS) {
        grid->setHorizontalSpacing(2 * COLUMN_SPACING);
        // Hints of 40, 90 and 60 give every column a minimum of 90.
        for (int column = 0; column < grid->columnCount(); ++column)
            grid->setColumnMinimumWidth(column, widest);
    }
    return group;
}

// It is as large as its largest page, so the window keeps its size from page to page.
QWidget* DialogWidget::CreateTabGroup(Gadget& gadget)
{
    auto* const stack = new QStackedWidget;
    for (Gadget* page : gadget.children) {
        // The stack hides and shows holders, while the page's own step sets the page's visibility.
        // Without a holder, that step would show pages that the stack had hidden. It also takes up
        // the stretching, so the page stays centred.
        auto* const holder = new QWidget;
        auto* const centring = new QGridLayout(holder);
        centring->setContentsMargins({});
        centring->addWidget(Build(*page), 0, 0, Qt::AlignCenter);
        stack->addWidget(holder);
        syncSteps.emplace_back([stack, holder, page, &gadget] {
            // The group's value is the id of the page to show. If none matches, the current page
            // stays.
            if (gadget.value == page->request.id)
                stack->setCurrentWidget(holder);
        });
    }
    return stack;
}

QWidget* DialogWidget::CreateLabel(Gadget& gadget)
{
    auto* const label = new QLabel(TextOf(gadget));
    label->setTextFormat(Qt::PlainText);
    if (gadget.request.style == TEXT_FRAMED) {
        label->setFrameStyle(QFrame::StyledPanel | int{QFrame::Sunken});
        label->setFixedHeight(rowHeight);
    }
    syncSteps.emplace_back([label, &gadget] { label->setText(TextOf(gadget)); });
    return label;
}

QWidget* DialogWidget::CreateButton(Gadget& gadget, QAbstractButton* button)
{
    if (gadget.request.kind != GadgetKind::BitmapButton)
        button->setFixedHeight(rowHeight);
    button->setCheckable(gadget.IsEditable());
    // Qt sends clicked for the user's clicks but not for setChecked, so Sync never counts as a
    // press.
    connect(button, &QAbstractButton::clicked, this, [this, &gadget] { hostWindow->Press(gadget); });
    syncSteps.emplace_back([button, &gadget] { button->setChecked(gadget.value != 0.0); });
    return button;
}

QWidget* DialogWidget::CreateField(Gadget& gadget)
{
    auto* const field = new NumberField(*hostWindow, gadget);
    field->setFixedHeight(rowHeight);
    syncSteps.emplace_back([field] { field->Sync(); });
    return field;
}

QWidget* DialogWidget::CreateSlider(Gadget& gadget)
{
    auto* const slider = new QSlider(Qt::Horizontal);
    slider->setMinimumWidth(Has(gadget, LAYOUT_FILL_WIDTH) ? SHORTEST_SLIDER : SHORTEST_LONE_SLIDER);
    slider->setFocusPolicy(Qt::ClickFocus);
    // The slider counts whole steps of the shown number. With a step of 0.1 and 100 shown per
    // value, 0.25 sits at 250, and dragging to 300 sends 0.3. The step must not be zero.
    connect(slider, &QSlider::valueChanged, this, [this, &gadget](int steps) {
        hostWindow->Edit(gadget, steps * gadget.format.step / gadget.ShownPerValue());
    });
    syncSteps.emplace_back([slider, &gadget] {
        const auto stepsTo = [&](double shown) { return ToInt(std::round(shown / gadget.format.step)); };
        // Otherwise Sync would send an Edit with the rounded value: in the example above, 0.2504
        // would be overwritten with 0.25.
        const QSignalBlocker notTheUser(slider);
        // The range goes first, since setValue clamps to the range in force.
        slider->setRange(stepsTo(gadget.format.min), stepsTo(gadget.format.max));
        slider->setValue(stepsTo(gadget.value * gadget.ShownPerValue()));
    });

    auto* const pair = new QWidget;
    auto* const row = new QHBoxLayout(pair);
    row->setContentsMargins({});
    row->setSpacing(ROW_SPACING);
    // Field and slider share the gadget, each with its own step, so a change in one reaches the
    // other at the next Sync.
    row->addWidget(CreateField(gadget));
    row->addWidget(slider, 1);
    return pair;
}

QWidget* DialogWidget::CreateComboBox(Gadget& gadget)
{
    auto* const combo = new QComboBox;
    // Entries keep the order of the gadget's items, which lets the handler below use Qt's index
    // for both. They are read once; later Syncs change just the selection.
    for (const Gadget::Item& item : gadget.items)
        combo->addItem(QString::fromStdString(item.label), item.id);
    connect(combo, &QComboBox::activated, this,
            [this, &gadget](int index) { hostWindow->Edit(gadget, gadget.items[index].id); });
    // The value is an item's id, not its index. An unknown id gives index -1, which clears the
    // selection. No blocker is needed, as activated is sent for the user's choices alone.
    syncSteps.emplace_back(
        [combo, &gadget] { combo->setCurrentIndex(combo->findData(ToInt(gadget.value))); });
    return combo;
}

} // namespace host
