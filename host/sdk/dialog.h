// Dialogs: windows of gadgets that a module describes and the host builds.
#pragma once

#include "host/sdk/codes.h"
#include "host/sdk/spline.h"
#include "host/sdk/values.h"

#include <optional>

namespace sdk {

class GeUserArea;

/// A gadget of a dialog's window.
struct GadgetPtr {
    GadgetPtr() = default;
    explicit GadgetPtr(int gadgetId) : id(gadgetId) {}

    int id = 0;
};

/// The object of a custom gadget. It belongs to the window and dies when that closes.
class CustomGui : public Interface {};

class BitmapButtonCustomGui : public CustomGui {
public:
    /// Loads the normal image, or the one shown while the toggle is on.
    virtual bool SetImage(const Filename& file, bool pressed) = 0;
    virtual void SetToggleState(bool on) = 0;
};

class SplineCustomGui : public CustomGui {
public:
    virtual void SetLayoutMode(int mode) = 0;
    /// Copies the curve.
    virtual void SetSpline(const SplineData* curve) = 0;
    /// The gadget's curve, at one address for as long as the gadget lives.
    virtual SplineData* GetSplineData() = 0;
};

enum class GadgetKind {
    Group,
    TabGroup,
    StaticText,
    Button,
    CheckBox,
    NumberField,
    Slider,
    ComboBox,
    Separator,
    UserArea,
    BitmapButton,
    CurveEditor,
};

/// What a dialog says of a gadget that it adds.
struct GadgetRequest {
    GadgetKind kind = GadgetKind::Group;
    int id = 0;
    int flags = LAYOUT_CENTRE;
    int width = 0;
    int height = 0;
    String text = {};
    int columns = 0;
    int style = 0; ///< A group's flags, a tab group's type or a text's border.
};

enum class Unit { Integer, Real, Percent, Degree };

/// How a number is shown and edited. The limits and the step are in the unit shown.
struct NumberFormat {
    Unit unit = Unit::Real;
    double min = -UNLIMITED_REAL;
    double max = UNLIMITED_REAL;
    double step = 1.0;
};

struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The host's side of an open dialog.
class DialogWindow : public Interface {
public:
    virtual void SetTitle(const String& title) = 0;
    /// Adds a gadget to the open group. A group stays open until `EndGroup`.
    virtual void Add(const GadgetRequest& request) = 0;
    virtual CustomGui* AddCustom(int type, GadgetRequest request, const BaseContainer& settings) = 0;
    virtual void AddItem(int comboId, int itemId, const String& label) = 0;
    virtual void SetGroupMargins(const Margins& margins) = 0;
    virtual void EndGroup() = 0;
    virtual void Attach(GeUserArea& area) = 0;

    virtual void SetNumber(int id, double value, const NumberFormat& format) = 0;
    virtual std::optional<double> GetNumber(int id) const = 0;
    virtual void SetText(int id, const String& text) = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    virtual void SetHidden(int id, bool hidden) = 0;
    virtual CustomGui* FindCustom(int id) = 0;
    virtual void TakeFocus() = 0;
};

/// The base of a module's dialogs. While the window is closed, the gadget calls do nothing and the
/// getters leave their argument alone. Setting a value sends no command.
class GeDialog : public Interface {
public:
    /// Adds the gadgets, at each opening. False keeps the window closed.
    virtual bool CreateLayout() { return true; }
    virtual bool InitValues() { return true; }
    virtual bool CoreMessage(int /*id*/, const BaseContainer& /*message*/) { return true; }
    virtual bool Command(int /*id*/, const BaseContainer& /*message*/) { return true; }
    /// True keeps the window open.
    virtual bool AskClose() { return false; }
    virtual void Timer(const BaseContainer& /*message*/) {}
    /// The window closes. Its gadgets die when this returns.
    virtual void DestroyWindow() {}
    /// Gets every message first; this base passes it on to the callbacks above.
    virtual int Message(const BaseContainer& message, BaseContainer& result);

    /// Opens the window. One that is open already stays as it is.
    bool Open(int type, int pluginId, int x, int y, int width, int height, int subId);
    /// Opens the window as the host saved it in `data`.
    bool RestoreLayout(int pluginId, int subId, void* data);
    bool IsOpen() const { return window != nullptr; }

    void SetTitle(const String& title);
    void GroupBegin(int id, int flags, int columns, int rows, const String& title, int groupFlags);
    /// A group that shows one of its groups: the one whose id is its value.
    void TabGroupBegin(int id, int flags, int tabType);
    void GroupBorderSpace(int left, int top, int right, int bottom);
    void GroupEnd();
    void AddStaticText(int id, int flags, int width, int height, const String& text, int border);
    void AddButton(int id, int flags, int width, int height, const String& text);
    void AddCheckbox(int id, int flags, int width, int height, const String& text);
    void AddEditNumberArrows(int id, int flags, int width, int height);
    void AddEditSlider(int id, int flags, int width, int height);
    void AddComboBox(int id, int flags, int width, int height, int style);
    void AddChild(int comboId, int itemId, const String& label);
    void AddSeparatorH(int width, int flags);
    /// The gadget's object, of the class that goes with `type`; null when the host did not create it.
    CustomGui* AddCustomGui(int id, int type, const String& name, int flags, int minWidth, int minHeight,
                            const BaseContainer& settings);
    GadgetPtr AddUserArea(int id, int flags, int width, int height);
    /// Lets `area` draw the window's user area and take its input until the window closes.
    void AttachUserArea(GeUserArea& area, GadgetPtr gadget, int flags);

    void SetLong(int id, int value, int min = -UNLIMITED_LONG, int max = UNLIMITED_LONG, int step = 1);
    void SetReal(int id, double value, double min, double max, double step);
    /// The value is a fraction; the limits and the step are in percent.
    void SetPercent(int id, double fraction, double min, double max, double step);
    /// The value is in radians; the limits and the step are in degrees.
    void SetDegree(int id, double radians, double min, double max, double step);
    void SetBool(int id, bool value);
    void SetString(int id, const String& text);
    bool GetLong(int id, int& value) const;
    /// Exactly what was set, until the user edits the field.
    bool GetReal(int id, double& value) const;
    bool GetBool(int id, int& value) const;

    void Enable(int id, bool enabled);
    void HideElement(int id, bool hide);
    /// This host lays a window out again after every callback, asked or not.
    void LayoutChanged(int /*groupId*/) {}
    CustomGui* FindCustomGui(int id, int type);
    /// MESSAGE_SET_FOCUS gives the gadget's window the focus.
    bool SendMessage(GadgetPtr gadget, const BaseContainer& message);

    /// For the host: ties the dialog to its window, or to none.
    void Bind(DialogWindow* hostWindow) { window = hostWindow; }

private:
    void Add(const GadgetRequest& request);
    void SetNumber(int id, double value, const NumberFormat& format);

    DialogWindow* window = nullptr;
};

/// What the host keeps of a window between runs, and hands to `RestoreLayout`.
struct SavedLayout {
    int subId = 0;
    WindowPlacement placement;
};

} // namespace sdk
