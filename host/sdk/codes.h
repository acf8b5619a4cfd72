// The numbers on which the host and a module agree.
#pragma once

namespace sdk {

/// Packs four characters into a code, the first in the highest byte.
constexpr int FourCC(const char (&text)[5])
{
    return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3];
}

// The module's entry: actions, answers and plug-in messages.
constexpr int API_VERSION = 13000;
constexpr int ACTION_START_UP = 1;
constexpr int ACTION_START = 2;
constexpr int ACTION_SHUT_DOWN = 3;
constexpr int ACTION_QUERY = 4;
constexpr int ACTION_MESSAGE = 6;
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_QUERY = 5;
constexpr int ANSWER_NO = -1;
constexpr int ANSWER_REFUSED = -3;
constexpr int PLUGIN_MESSAGE_LOAD_RESOURCES = 1;
constexpr int PLUGIN_MESSAGE_ACKNOWLEDGE = 1001;
constexpr int COMMAND_STATE_ENABLED = 0x40000000;

// The UV set and its edit modes.
constexpr int UV_SET_EVERYTHING = 0xfffe;
constexpr int MODE_POINTS = 5;
constexpr int MODE_POLYGONS = 7;
constexpr int MODE_UV_POINTS = 13;
constexpr int MODE_UV_POLYGONS = 14;

// Objects and modelling commands.
constexpr int OBJECT_CHANGED = 5;
constexpr int MODELING_WELD = 227;
constexpr int WELD_DROP_POLYGONS = 2076;
constexpr int WELD_MERGE_POINTS = 2077;
constexpr int WELD_DROP_POINTS = 2078;
constexpr int WELD_IN_PLACE = 2079;
constexpr int MODELING_COLLAPSE = 245;
constexpr int OBJECT_SMOOTHING_DEFORMER = 1024529;
constexpr int SMOOTHING_PASSES = 1000;
constexpr int SMOOTHING_STIFFNESS = 1001;
constexpr int SMOOTHING_STRENGTH = 1002;

// The UV command.
constexpr int UV_COMMAND_UNFOLD = 10003;
constexpr int UNFOLD_PIN_BORDER = 1010;
constexpr int UNFOLD_PIN_NEIGHBOURS = 1011;
constexpr int UNFOLD_PIN_SELECTION = 1012;
constexpr int UNFOLD_CUT_EDGES = 1013;
constexpr int UNFOLD_METHOD = 1014;
constexpr int UNFOLD_RUNS = 1024;
constexpr int UNFOLD_METHOD_ANGLES = 1;

// Messages to dialogs and user areas, and the keys of their values.
constexpr int MESSAGE_BUILD = FourCC("bild");
constexpr int MESSAGE_INIT = FourCC("init");
constexpr int MESSAGE_COMMAND = FourCC("cmnd");
constexpr int MESSAGE_CORE = FourCC("core");
constexpr int MESSAGE_ASK_CLOSE = FourCC("askc");
constexpr int MESSAGE_DESTROY = FourCC("dest");
constexpr int MESSAGE_MIN_SIZE = FourCC("mins");
constexpr int MESSAGE_SIZED = FourCC("size");
constexpr int MESSAGE_DRAW = FourCC("draw");
constexpr int MESSAGE_INPUT = FourCC("inpt");
constexpr int MESSAGE_CURSOR = FourCC("cinf");
constexpr int MESSAGE_FOCUS_GAINED = FourCC("bGFC");
constexpr int MESSAGE_FOCUS_LOST = FourCC("bLFC");
constexpr int MESSAGE_SET_FOCUS = FourCC("bSFC");
constexpr int KEY_ID = 0;
constexpr int KEY_WIDTH = 1;
constexpr int KEY_HEIGHT = 2;
constexpr int KEY_CURSOR_X = 3;
constexpr int KEY_CURSOR_Y = 4;
constexpr int COMMAND_OK = 1;
constexpr int CORE_DOCUMENT_CHANGED = 604;

// Input polling.
constexpr int DEVICE_MOUSE = FourCC("mous");
constexpr int DEVICE_KEYBOARD = FourCC("keyb");
constexpr int CHANNEL_LEFT = 1;
constexpr int CHANNEL_RIGHT = 2;
constexpr int CHANNEL_MIDDLE = 3;
constexpr int CHANNEL_QUALIFIERS = FourCC("ipca");
constexpr int INPUT_VALUE = FourCC("ipva");
constexpr int INPUT_X = FourCC("ipvx");
constexpr int INPUT_Y = FourCC("ipvy");
constexpr int INPUT_QUALIFIERS = FourCC("ipqa");
constexpr int BUTTON_RELEASED = 0;
constexpr int BUTTON_HELD = 1;
constexpr int QUALIFIER_SHIFT = 1;
constexpr int QUALIFIER_CTRL = 2;
constexpr int HOTKEY_VIEW_MOVE = 13563;
constexpr int HOTKEY_VIEW_SCALE = 13564;
constexpr int DRAG_CURSOR_CROSS = 4;

// Layout. A gadget without flags keeps its natural size in the middle of its cell.
constexpr int LAYOUT_CENTRE = 0;
constexpr int LAYOUT_FILL_HEIGHT = 3;
constexpr int LAYOUT_GROW_HEIGHT = 4;
constexpr int LAYOUT_FILL_WIDTH = 24;
constexpr int LAYOUT_GROW_WIDTH = 32;
constexpr int LAYOUT_WIDE = LAYOUT_FILL_WIDTH | LAYOUT_GROW_WIDTH;
constexpr int LAYOUT_WIDE_AND_TALL = LAYOUT_WIDE | LAYOUT_FILL_HEIGHT | LAYOUT_GROW_HEIGHT;
constexpr int GROUP_EQUAL_COLUMNS = 1;
constexpr int TABS_HIDDEN = 1;
constexpr int TEXT_PLAIN = 0;
constexpr int TEXT_FRAMED = 1;
constexpr int DIALOG_NON_MODAL = 20;
constexpr int AREA_TAKES_FOCUS = 4;

// Limits of a number gadget that stand for "no limit".
constexpr int UNLIMITED_LONG = 2147483647;
constexpr double UNLIMITED_REAL = 1e308;

// Custom gadgets.
constexpr int CUSTOM_BITMAP_BUTTON = 1000479;
constexpr int BITMAP_BUTTON_TOGGLE = FourCC("togg");
constexpr int CUSTOM_CURVE_EDITOR = 1009059;
constexpr int CURVE_GRID_HORIZONTAL = 10002;
constexpr int CURVE_GRID_VERTICAL = 10003;
constexpr int CURVE_LAYOUT_COMPACT = 0;
constexpr int DATA_TYPE_SPLINE = 1009060;

// Bitmaps.
constexpr int DEPTH_RGB = 24;
constexpr int DRAW_MODE_BLEND = 1;
constexpr int CHANNEL_MAX = 255;

} // namespace sdk
