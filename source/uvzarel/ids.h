// The ids of gadgets, commands and strings. A label's string has the id of its gadget.
#pragma once

namespace uvzarel {

// The plug-in and its windows.
constexpr int PLUGIN_ID = 1030426;
constexpr int SUB_ID_EDITOR = 0;
constexpr int SUB_ID_VIEW = 1;

// Strings that belong to no gadget of the same id.
constexpr int STR_PLUGIN_NAME = 0;
constexpr int STR_BRUSH_SYMMETRY = 1020;
constexpr int STR_TOOL_INFO_DEFAULT = 1043;
constexpr int STR_VIEW_TITLE = 1045;

// Messages for `Alerte`.
constexpr int MSG_NONE = 0;
constexpr int MSG_TWO_UV_REGIONS = 1052;
constexpr int MSG_TWO_PIECES = 1053;
constexpr int MSG_POLYGON_COUNTS = 1054;
constexpr int MSG_POINT_COUNTS = 1055;
constexpr int MSG_ORDER_MISMATCH = 1056;
constexpr int MSG_MATCH_FAILED = 1057;
constexpr int MSG_PICK_FOUR_POINTS = 1058;
constexpr int MSG_PICK_TARGET = 1059;

// Commands between the windows.
constexpr int CMD_CANVAS_APPLY = 1018;
constexpr int CMD_VIEW_ACTIVATED = 1064;
constexpr int CMD_VIEW_UNLOAD = 1065;

// The tools. Each id is also that of the tool's button and of its description.
constexpr int TOOL_LISSER = 1100;
constexpr int TOOL_PONCER = 1101;
constexpr int TOOL_EGALISER = 1102;
constexpr int TOOL_ADAPTER = 1103;
constexpr int TOOL_QUADRILLER = 1104;
constexpr int TOOL_ABF = 1105;
constexpr int TOOL_SYMETRIE = 1106;
constexpr int TOOL_ROTATION = 1107;
constexpr int TOOL_TRANSFERER = 1108;
constexpr int TOOL_BISTOURI = 1109;
constexpr int TOOL_DEFO = 1110;

// The editor: transform fields.
constexpr int GROUP_MAIN = 1306;
constexpr int GROUP_TRANSFORM = 1307;
constexpr int GROUP_POSITION = 1304;
constexpr int LABEL_POSITION = 1031;
constexpr int GROUP_POSITION_FIELDS = 1305;
constexpr int LABEL_POSITION_U = 1032;
constexpr int POSITION_U = 1001;
constexpr int LABEL_POSITION_V = 1033;
constexpr int POSITION_V = 1002;
constexpr int GROUP_SIZE = 1308;
constexpr int LABEL_SIZE = 1035;
constexpr int GROUP_SIZE_LOCK = 1309;
constexpr int GROUP_SIZE_FIELDS = 1310;
constexpr int SIZE_U = 1005;
constexpr int SIZE_V = 1006;
constexpr int SIZE_LOCK = 1044;
constexpr int GROUP_AXIS = 1311;
constexpr int LABEL_AXIS = 1037;
constexpr int AXIS_U = 1008;
constexpr int AXIS_V = 1009;
constexpr int GROUP_ROTATION = 1314;
constexpr int LABEL_ROTATION = 1036;
constexpr int ROTATION_ANGLE = 1010;
constexpr int APPLY_TRANSFORM = 1004;

// The editor: tool bar and option pages.
constexpr int GROUP_TOOLS = 1300;
constexpr int CURRENT_TOOL = 1013;
constexpr int TAB_TOOL_OPTIONS = 1302;
constexpr int PAGE_TRANSFER = 1315;
constexpr int TRANSFER_AUTO = 1048;
constexpr int TRANSFER_TOPOLOGY = 1050;
constexpr int TOPOLOGY_OBJECT = 1046;
constexpr int TOPOLOGY_UV = 1047;
constexpr int TRANSFER_MIRROR = 1023;
constexpr int MIRROR_NONE = 1024;
constexpr int MIRROR_U = 1025;
constexpr int MIRROR_V = 1026;
constexpr int TRANSFER_PLACE = 1027;
constexpr int PLACE_TARGET_CENTRE = 1028;
constexpr int PLACE_U_ONLY = 1029;
constexpr int PLACE_V_ONLY = 1030;
constexpr int PLACE_STAY = 1038;
constexpr int PAGE_SCALPEL = 1316;
constexpr int LABEL_SCALPEL_GAP = 1040;
constexpr int SCALPEL_GAP = 1039;
constexpr int PAGE_RELAX = 1317;
constexpr int PIN_BORDER = 1042;
constexpr int RELAX_STRENGTH = 1012;
constexpr int APPLY_TOOL = 1011;
constexpr int PAGE_DEFORM = 1319;
constexpr int GROUP_DEFORM_KIND = 1320;
constexpr int DEFORM_KIND = 1067;
constexpr int DEFORM_MOVE = 1068;
constexpr int DEFORM_PINCH = 1069;
constexpr int DEFORM_INCREMENTAL = 1070;
constexpr int DEFORM_FALLOFF = 1066;
constexpr int PAGE_EMPTY = 1318;

// The editor: brush row and text lines.
constexpr int GROUP_BRUSH = 1301;
constexpr int BRUSH_ICON = 1202;
constexpr int LABEL_BRUSH_RADIUS = 1015;
constexpr int BRUSH_RADIUS = 1014;
constexpr int LABEL_BRUSH_STRENGTH = 1017;
constexpr int BRUSH_STRENGTH = 1016;
constexpr int BRUSH_SYMMETRY = 1019;
constexpr int TOOL_INFO = 1041;
constexpr int MESSAGE_LINE = 1051;

// The view window.
constexpr int GROUP_VIEW_CANVAS = 1201;
constexpr int VIEW_CANVAS = 1200;
constexpr int GROUP_VIEW_BAR = 1202;
constexpr int VIEW_REFRESH = 1060;
constexpr int VIEW_RESET = 1061;
constexpr int VIEW_POINT_COUNT = 1062;
constexpr int VIEW_POLYGON_COUNT = 1063;

} // namespace uvzarel
