// The editor's gadgets and their first values.
#include "host/sdk/plugin.h"
#include "source/uvzarel/editor/editor.h"

namespace uvzarel {
namespace {

constexpr const char* VERSION = "1.0";
constexpr int WINDOW_MARGIN = 4;
constexpr int TOOL_ICON_SIDE = 32;
constexpr int BRUSH_ICON_SIDE = 24;
constexpr int PADLOCK_WIDTH = 6;
constexpr int PADLOCK_HEIGHT = 26;
constexpr int RADIUS_SLIDER_WIDTH = 40;
constexpr int STRENGTH_SLIDER_WIDTH = 50;

// One gadget's first value and limits, as a row that SetDefault can hand to the setter for its
// kind.
struct Default {
    enum Kind { Percent, Degree, Long, Bool };

    int id;
    Kind kind;
    // One type serves all kinds. SetDefault turns it back with ToInt for Long and with a test
    // against zero for Bool, so the ids of combo box entries can be stored here too.
    double value;
    // A row that leaves out its limits is unbounded, as the position, size and rotation fields
    // are.
    double min = -UNLIMITED_REAL;
    double max = UNLIMITED_REAL;
};

// The array size must follow the number of rows. A row too many does not compile, but a size too
// large compiles and leaves zeroed rows, which SetDefault would apply to gadget 0.
constexpr std::array<Default, 19> DEFAULTS{{
    {POSITION_U, Default::Percent, 0.0},
    {POSITION_V, Default::Percent, 0.0},
    {SIZE_U, Default::Percent, 0.0},
    {SIZE_V, Default::Percent, 0.0},
    {AXIS_U, Default::Percent, 0.0, -100, 100},
    {AXIS_V, Default::Percent, 0.0, -100, 100},
    {ROTATION_ANGLE, Default::Degree, 0.0},
    {RELAX_STRENGTH, Default::Percent, 1.0, 0, 100},
    {CURRENT_TOOL, Default::Long, TOOL_LISSER},
    {BRUSH_RADIUS, Default::Long, Dessin::DEFAULT_BRUSH_RADIUS, 1, 256},
    {BRUSH_STRENGTH, Default::Percent, Dessin::DEFAULT_BRUSH_STRENGTH, 0, 100},
    {PIN_BORDER, Default::Bool, 0},
    {TRANSFER_AUTO, Default::Bool, 1},
    {TRANSFER_TOPOLOGY, Default::Long, TOPOLOGY_OBJECT},
    {TRANSFER_MIRROR, Default::Long, MIRROR_NONE},
    {TRANSFER_PLACE, Default::Long, PLACE_TARGET_CENTRE},
    {SCALPEL_GAP, Default::Percent, 0.1, 0, 100},
    {DEFORM_KIND, Default::Long, DEFORM_MOVE},
    {DEFORM_INCREMENTAL, Default::Bool, 1},
}};

/// Keeps a group open for the length of a scope.
class Group {
public:
    // Give the object a name: an unnamed temporary would close its group at the end of the same
    // statement, and the gadgets that follow would land in the parent.
    Group(GeDialog& owner, int id, int flags, int columns, int rows, const String& title = "",
          int groupFlags = 0)
        : dialog(owner)
    {
        dialog.GroupBegin(id, flags, columns, rows, title, groupFlags);
    }
    // A copy would end the group a second time and so close the parent early.
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    // GroupEnd takes no id and ends the innermost open group. Locals are destroyed in reverse
    // order of declaration, so nested groups close from the inside out.
    ~Group() { dialog.GroupEnd(); }

private:
    GeDialog& dialog;
};

// The id names both the gadget and its string resource, so the two must share one number.
void AddLabel(GeDialog& dialog, int id, int flags = LAYOUT_CENTRE)
{
    dialog.AddStaticText(id, flags, 0, 0, GeLoadString(id), TEXT_PLAIN);
}

void AddField(GeDialog& dialog, int id)
{
    dialog.AddEditNumberArrows(id, LAYOUT_WIDE, 0, 0);
}

void AddOption(GeDialog& dialog, int id)
{
    dialog.AddCheckbox(id, LAYOUT_CENTRE, 0, 0, GeLoadString(id));
}

// Each item is at once the entry's value and its string id. The number read back from the gadget
// is therefore a constant such as TOPOLOGY_UV, not a position in the list, and DEFAULTS has to use
// the same constants.
void AddChoice(GeDialog& dialog, int id, int flags, std::initializer_list<int> items)
{
    dialog.AddComboBox(id, flags, 0, 0, 0);
    for (const int item : items)
        dialog.AddChild(id, item, GeLoadString(item));
}

/// With a second icon the button is a toggle, which shows that icon while it is on.
BitmapButtonCustomGui* AddIcon(GeDialog& dialog, int id, int width, int height, const String& icon,
                               const String& pressedIcon = "")
{
    BaseContainer settings;
    // The toggle setting has to be in the container before the gadget is created from it.
    if (!pressedIcon.empty())
        settings.SetBool(BITMAP_BUTTON_TOGGLE, true);
    // The cast is unchecked, so the type must match the CUSTOM_BITMAP_BUTTON id. A gadget that was
    // not created stays null through it, and callers receive that null.
    auto* const button = static_cast<BitmapButtonCustomGui*>(
        dialog.AddCustomGui(id, CUSTOM_BITMAP_BUTTON, "Bitmap", LAYOUT_CENTRE, width, height, settings));
    // For example, "verr0" becomes "zarel_uv_verr0.png".
    const auto file = [](const String& name) { return ResourceFile("zarel_uv_" + name + ".png"); };
    if (button)
        button->SetImage(file(icon), false);
    if (button && !pressedIcon.empty())
        button->SetImage(file(pressedIcon), true);
    return button;
}

void AddPositionColumn(GeDialog& dialog)
{
    const Group column(dialog, GROUP_POSITION, LAYOUT_WIDE, 1, 1, "Position");
    AddLabel(dialog, LABEL_POSITION);
    const Group fields(dialog, GROUP_POSITION_FIELDS, LAYOUT_WIDE, 2, 1);
    AddLabel(dialog, LABEL_POSITION_U);
    AddField(dialog, POSITION_U);
    AddLabel(dialog, LABEL_POSITION_V);
    AddField(dialog, POSITION_V);
}

/// Returns the padlock.
BitmapButtonCustomGui* AddSizeColumn(GeDialog& dialog)
{
    const Group column(dialog, GROUP_SIZE, LAYOUT_WIDE, 1, 1, "Echelle");
    AddLabel(dialog, LABEL_SIZE);
    const Group lockable(dialog, GROUP_SIZE_LOCK, LAYOUT_WIDE, 2, 1, "Cadenas");
    {
        // The inner scope closes this group before the padlock is added, which puts the padlock in
        // the second column, beside both size fields rather than below them.
        const Group fields(dialog, GROUP_SIZE_FIELDS, LAYOUT_WIDE, 1, 1, "Cadenas");
        AddField(dialog, SIZE_U);
        AddField(dialog, SIZE_V);
    }
    // The button is added before the groups' destructors run, so it still lands inside the
    // lockable group.
    return AddIcon(dialog, SIZE_LOCK, PADLOCK_WIDTH, PADLOCK_HEIGHT, "verr0", "verr1");
}

void AddAxisColumn(GeDialog& dialog)
{
    const Group column(dialog, GROUP_AXIS, LAYOUT_WIDE, 1, 1, "Axe");
    AddLabel(dialog, LABEL_AXIS);
    dialog.AddEditSlider(AXIS_U, LAYOUT_WIDE, 0, 0);
    dialog.AddEditSlider(AXIS_V, LAYOUT_WIDE, 0, 0);
}

void AddRotationColumn(GeDialog& dialog)
{
    const Group column(dialog, GROUP_ROTATION, LAYOUT_WIDE, 1, 1, "Rotation");
    AddLabel(dialog, LABEL_ROTATION);
    AddField(dialog, ROTATION_ANGLE);
    dialog.AddButton(APPLY_TRANSFORM, LAYOUT_WIDE, 0, 0, GeLoadString(APPLY_TRANSFORM));
}

/// Returns the padlock.
BitmapButtonCustomGui* AddTransformFields(GeDialog& dialog)
{
    const Group row(dialog, GROUP_TRANSFORM, LAYOUT_WIDE, 5, 1, "", GROUP_EQUAL_COLUMNS);
    AddPositionColumn(dialog);
    BitmapButtonCustomGui* const padlock = AddSizeColumn(dialog);
    AddAxisColumn(dialog);
    AddRotationColumn(dialog);
    return padlock;
}

/// Returns the buttons in the order of TOOLS.
std::array<BitmapButtonCustomGui*, TOOLS.size()> AddToolBar(GeDialog& dialog)
{
    // Starts out all null, so a tool that is missing from TOOL_BAR has a null entry.
    std::array<BitmapButtonCustomGui*, TOOLS.size()> buttons{};
    const Group bar(dialog, GROUP_TOOLS, LAYOUT_GROW_WIDTH, CountOf(TOOL_BAR), 1);
    // TOOL_BAR gives the order on screen, while ToolIndex gives the slot in the result. The bar
    // can be rearranged without disturbing code that indexes by TOOLS.
    for (const int id : TOOL_BAR) {
        const String icon = TOOLS[ToolIndex(id)].iconName;
        auto* const button = AddIcon(dialog, id, TOOL_ICON_SIDE, TOOL_ICON_SIDE, icon, icon + "_s");
        // Must name the same tool as the CURRENT_TOOL row in DEFAULTS, or the bar would open with
        // another button lit than the tool in force.
        if (button && id == TOOL_LISSER)
            button->SetToggleState(true);
        buttons[ToolIndex(id)] = button;
    }
    return buttons;
}

/// The current tool is kept in a combo box that is never shown.
void AddCurrentTool(GeDialog& dialog)
{
    dialog.AddComboBox(CURRENT_TOOL, LAYOUT_WIDE, 0, 0, 0);
    // Every tool needs an entry, because the entry's id is the value that the gadget holds. The
    // labels can be empty since nobody sees them.
    for (const Tool& tool : TOOLS)
        dialog.AddChild(CURRENT_TOOL, tool.id, "");
    dialog.HideElement(CURRENT_TOOL, true);
}

void AddTransferPage(GeDialog& dialog)
{
    const Group page(dialog, PAGE_TRANSFER, LAYOUT_WIDE, 2, 2);
    AddOption(dialog, TRANSFER_AUTO);
    AddChoice(dialog, TRANSFER_TOPOLOGY, LAYOUT_WIDE, {TOPOLOGY_OBJECT, TOPOLOGY_UV});
    AddChoice(dialog, TRANSFER_MIRROR, LAYOUT_WIDE, {MIRROR_NONE, MIRROR_U, MIRROR_V});
    AddChoice(dialog, TRANSFER_PLACE, LAYOUT_WIDE,
              {PLACE_TARGET_CENTRE, PLACE_U_ONLY, PLACE_V_ONLY, PLACE_STAY});
}

void AddScalpelPage(GeDialog& dialog)
{
    const Group page(dialog, PAGE_SCALPEL, LAYOUT_WIDE, 2, 1);
    AddLabel(dialog, LABEL_SCALPEL_GAP, LAYOUT_FILL_WIDTH);
    dialog.AddEditSlider(SCALPEL_GAP, LAYOUT_GROW_WIDTH, 0, 0);
}

void AddRelaxPage(GeDialog& dialog)
{
    const Group page(dialog, PAGE_RELAX, LAYOUT_WIDE, 3, 1);
    AddOption(dialog, PIN_BORDER);
    dialog.AddEditSlider(RELAX_STRENGTH, LAYOUT_CENTRE, 0, 0);
    // Borrows the label of the transform button but has its own id, which lets the command handler
    // tell the two apart.
    dialog.AddButton(APPLY_TOOL, LAYOUT_CENTRE, 0, 0, GeLoadString(APPLY_TRANSFORM));
}

/// Returns the curve gadget.
SplineCustomGui* AddDeformPage(GeDialog& dialog)
{
    const Group page(dialog, PAGE_DEFORM, LAYOUT_WIDE, 2, 1);
    {
        // Closed before the curve is added, so the choice and the checkbox stack in the first
        // column and the curve takes the second.
        const Group kind(dialog, GROUP_DEFORM_KIND, LAYOUT_FILL_WIDTH, 1, 2);
        AddChoice(dialog, DEFORM_KIND, LAYOUT_FILL_WIDTH, {DEFORM_MOVE, DEFORM_PINCH});
        AddOption(dialog, DEFORM_INCREMENTAL);
    }
    BaseContainer settings;
    settings.SetBool(CURVE_GRID_HORIZONTAL, true);
    settings.SetBool(CURVE_GRID_VERTICAL, true);
    auto* const curve = static_cast<SplineCustomGui*>(
        dialog.AddCustomGui(DEFORM_FALLOFF, CUSTOM_CURVE_EDITOR, "", LAYOUT_WIDE, 0, 0, settings));
    if (curve)
        curve->SetLayoutMode(CURVE_LAYOUT_COMPACT);
    return curve;
}

/// Returns the curve gadget.
SplineCustomGui* AddOptionPages(GeDialog& dialog)
{
    // With the tabs hidden the user cannot change pages, so the page has to be switched from code.
    dialog.TabGroupBegin(TAB_TOOL_OPTIONS, LAYOUT_GROW_WIDTH, TABS_HIDDEN);
    AddTransferPage(dialog);
    AddScalpelPage(dialog);
    AddRelaxPage(dialog);
    SplineCustomGui* const curve = AddDeformPage(dialog);
    // A page without gadgets, for when there are no options to show. The first GroupEnd below
    // closes it and the second closes the tab group.
    dialog.GroupBegin(PAGE_EMPTY, LAYOUT_WIDE, 0, 0, "", 0);
    dialog.GroupEnd();
    dialog.GroupEnd();
    return curve;
}

void AddBrushRow(GeDialog& dialog)
{
    const Group row(dialog, GROUP_BRUSH, LAYOUT_WIDE, 6, 1, "Pinceau");
    AddIcon(dialog, BRUSH_ICON, BRUSH_ICON_SIDE, BRUSH_ICON_SIDE, "pinceau");
    AddLabel(dialog, LABEL_BRUSH_RADIUS, LAYOUT_FILL_WIDTH);
    dialog.AddEditSlider(BRUSH_RADIUS, LAYOUT_WIDE, RADIUS_SLIDER_WIDTH, 0);
    AddLabel(dialog, LABEL_BRUSH_STRENGTH, LAYOUT_FILL_WIDTH);
    dialog.AddEditSlider(BRUSH_STRENGTH, LAYOUT_WIDE, STRENGTH_SLIDER_WIDTH, 0);
    // Gadget and label have different ids here, which is why AddOption does not fit.
    dialog.AddCheckbox(BRUSH_SYMMETRY, LAYOUT_FILL_WIDTH, 0, 0, GeLoadString(STR_BRUSH_SYMMETRY));
}

void SetDefault(GeDialog& dialog, const Default& preset)
{
    switch (preset.kind) {
    case Default::Percent:
        dialog.SetPercent(preset.id, preset.value, preset.min, preset.max, 1.0);
        break;
    case Default::Degree:
        dialog.SetDegree(preset.id, preset.value, preset.min, preset.max, 1.0);
        break;
    case Default::Long:
        // Keeps an unbounded row's lower limit from falling below -UNLIMITED_LONG. A stated limit
        // passes through unchanged: the brush radius keeps its 1 to 256.
        dialog.SetLong(preset.id, ToInt(preset.value), std::max(ToInt(preset.min), -UNLIMITED_LONG),
                       ToInt(preset.max));
        break;
    case Default::Bool:
        dialog.SetBool(preset.id, preset.value != 0.0);
        break;
    }
}

/// An ease from no weight at the brush's rim to full weight at its centre.
void SetDefaultFalloff(SplineCustomGui* gadget)
{
    // Horizontal tangents make the curve flat at both ends. With knots at (0, 0) and (1, 1) the
    // inner control points are (0.4, 0) and (0.6, 1), so the curve passes through (0.5, 0.5) and
    // is symmetric about it.
    constexpr LVector TANGENT(0.4, 0.0);
    // Holds the spline that `curve` points to, so it must stay alive until the gadget has been
    // given the curve.
    const GeData value(DATA_TYPE_SPLINE);
    SplineData* const curve = value.GetCustomDataType(DATA_TYPE_SPLINE);
    if (!curve || !gadget)
        return;
    // Creates the two knots that the next lines overwrite, so it has to come first.
    curve->MakeLinearSplineBezier(2);
    *curve->GetKnot(0) = {{0.0, 0.0}, -TANGENT, TANGENT};
    *curve->GetKnot(1) = {{1.0, 1.0}, -TANGENT, TANGENT};
    gadget->SetSpline(curve);
}

} // namespace

// Builds the panel from top to bottom, in the order of the calls, and keeps the gadget pointers
// that later methods use. Values are left to InitValues, which needs the gadgets to exist.
bool UVZarelDial::CreateLayout()
{
    if (!GeDialog::CreateLayout())
        return false;
    SetTitle(GeLoadString(STR_PLUGIN_NAME) + " " + VERSION);

    // Stays open until the method returns, so everything below lies inside it. The early return
    // above comes before any group is opened.
    const Group main(*this, GROUP_MAIN, LAYOUT_WIDE_AND_TALL, 1, 1);
    // Applies to the group that is open at the moment, hence its place directly after `main`.
    GroupBorderSpace(WINDOW_MARGIN, WINDOW_MARGIN, WINDOW_MARGIN, WINDOW_MARGIN);
    lockButton = AddTransformFields(*this);
    AddSeparatorH(0, LAYOUT_WIDE);
    toolButtons = AddToolBar(*this);
    AddCurrentTool(*this);
    falloffGui = AddOptionPages(*this);
    AddSeparatorH(0, LAYOUT_WIDE);
    AddBrushRow(*this);
    AddSeparatorH(0, LAYOUT_WIDE);
    AddStaticText(TOOL_INFO, LAYOUT_WIDE, 0, 0, GeLoadString(STR_TOOL_INFO_DEFAULT), TEXT_PLAIN);
    // Starts empty; Alerte writes to it.
    AddStaticText(MESSAGE_LINE, LAYOUT_WIDE, 0, 0, "", TEXT_PLAIN);

    uvReady = 0;
    return true;
}

// Puts the gadgets and the matching members back to their first state together, so that nothing
// measured in an earlier opening survives into this one.
bool UVZarelDial::InitValues()
{
    if (!GeDialog::InitValues())
        return false;
    for (const Default& preset : DEFAULTS)
        SetDefault(*this, preset);
    SetDefaultFalloff(falloffGui);

    keepRatio = 0;
    selCenter = selSize = axisRatio = selMin = selMax = LVector();
    lastWidth = lastHeight = 0.0;
    uvReady = 0;
    // Comes after the defaults, since it reads the current tool and the brush settings from the
    // gadgets.
    Majface();
    // Comes last because the fetch fills in the transform fields and the members just cleared; any
    // earlier, the defaults would overwrite its measurements. Without a view window the fields
    // stay at zero.
    if (VerifVue())
        Recupere();
    return true;
}

} // namespace uvzarel
