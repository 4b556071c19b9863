// The values of the built-in object types. The order of the type rows is
// the order of creation, which fixes every manager index; the other tables
// are applied in their order (parents keep it within one type).
#include "SOURCE/netmodel/ObjectTypeTable.h"

namespace objtypes {
namespace {

using enum Ctor;
using enum Tmpl;

// Typ, constructor, IDTag, short tag, letter, extension, master, file
// flags, mMngrNo, texts of caption, name and stem, class code, search
// level, layers, type flags, template table.
constexpr TypeRow kTypes[] = {
    {0, Table, "", nullptr, 0, "ZLX", "NETZVOR.DBF", 0x7000000, 0, 0, 0, 0, 0, 0, 1, 0x7000000, None},
    {1, Full, "NODE", "KNO", 'K', "DBF", "AKNOTEN.DBF", 0x3000000, 1, 235, 236, 237, 1001, 13, 3, 0x2, New},
    {2, Full, "PIPE", "LEI", 'S', "DBF", "STRECKE.DBF", 0x3000000, 2, 238, 239, 240, 1002, 7, 11, 0x12102, Built},
    {3, Full, "PUMP", "PUM", 'P', "DBF", "PUMPE.DBF", 0, 3, 241, 242, 243, 1003, 8, 1, 0x12000, Built},
    {4, Full, "VALVE", "VEN", 'V', "DBF", "VENTIL.DBF", 0, 4, 244, 245, 246, 1004, 9, 1, 0x12000, Built},
    {5, Full, "CONSUMER", "ABN", 'A', "DBF", "ABNEHMER.DBF", 0, 5, 250, 251, 252, 1005, 10, 11, 0x11301, Built},
    {6, Full, "RESERVOIR", "BEH", 'B', "DBF", "BEHAELTE.DBF", 0, 6, 253, 254, 255, 1006, 11, 1, 0x11000, Built},
    {7, Full, "REGULATOR", "REG", 'R', "DBF", "REGLER.DBF", 0, 7, 247, 248, 249, 1007, 11, 1, 0x12200, Built},
    {8, Full, "HOUSE", "HAU", 'H', "DBF", "HAUS.DBF", 0, 8, 256, 257, 258, 1008, 6, 1, 0x40001, New},
    {9, Full, "ELEVPOINT", "FIX", 'E', "DBF", "EFIXPNKT.DBF", 0, 9, 259, 260, 261, 1009, 6, 1, 0x10001, Built},
    {10, Full, "CURVEPOINT", "KNI", 'Y', "DBF", "KNICK.DBF", 0, 11, 283, 284, 285, 1010, 10, 1, 0x14081, Built},
    {11, Full, "PIPEVALVE", "STS", 'D', "DBF", "SCHIEBER.DBF", 0, 10, 262, 263, 264, 1011, 18, 1, 0x14001, Built},
    {12, Table, "NETPARAMS", nullptr, 'G', "DBF", "NETZPARA.DBF", 0x3080000, 12, 2373, 0, 0, 0, 0, 1, 0x3080000, New},
    {13, Table, "PROJECT", nullptr, 'O', "DBF", "PROJEKT.DBF", 0, 13, 2374, 0, 0, 0, 0, 1, 0, New},
    {14, Table, "ZONE", nullptr, 'Z', "DBF", "ZONE.DBF", 0, 14, 2375, 0, 0, 0, 0, 1, 0, New},
    {15, Table, "LOGFILE", nullptr, 'L', "DBF", "ZLXLOG.DBF", 0x2000000, 15, 2376, 0, 0, 0, 0, 1, 0x2000000, New},
    {16, Table, nullptr, nullptr, 'X', "BIN", nullptr, 0x4000000, 16, 0, 0, 0, 0, 0, 1, 0x4000000, None},
    {17, Table, "EXTERNAL", nullptr, 0, "", nullptr, 0xc000000, 17, 280, 0, 0, 0, 0, 1, 0xc000000, New},
    {18, Full, "LABEL", "TXT", 'X', "LBL", "LABEL.DBF", 0, 18, 271, 272, 273, 1018, 4, 8, 0x80, New},
    {19, Point, "POLPOINT", "PNT", 0, nullptr, nullptr, 0, 19, 268, 269, 270, 1019, 3, 1, 0, None},
    {20, Full, "POLYGON", "POL", 'X', "POL", "POLYGON.DBF", 0, 20, 265, 266, 267, 1020, 2, 8, 0x80, New},
    {21, Point, "PICTPOINT", "PPT", 0, nullptr, nullptr, 0, 21, 277, 278, 279, 1021, 3, 1, 0, None},
    {22, Full, "ACCUPICTURE", nullptr, 'X', "PIC", "PICTURE.DBF", 0, 22, 274, 275, 276, 1022, 0, 10, 0x110281, Built},
    {23, Point, "RECTPOINT", "RPT", 0, nullptr, nullptr, 0, 23, 277, 278, 279, 1023, 3, 1, 0, None},
    {24, Full, "RECT", "REC", 'X', "RCT", "RECT.DBF", 0, 24, 2377, 2378, 2379, 1024, 2, 8, 0x80, New},
    {25, Point, "OVALPOINT", "OPT", 0, nullptr, nullptr, 0, 25, 277, 278, 279, 1023, 3, 1, 0, None},
    {26, Full, "OVAL", nullptr, 'X', "OVL", "ELIPSE.DBF", 0, 26, 2380, 2381, 2382, 1026, 2, 8, 0x80, New},
    {27, Point, "ARCPOINT", "APT", 0, nullptr, nullptr, 0, 27, 277, 278, 279, 1023, 3, 1, 0, None},
    {28, Full, "ARC", nullptr, 'X', "ARC", "ARC.DBF", 0, 28, 2387, 2388, 2389, 1028, 2, 8, 0x80, New},
    {29, Table, nullptr, nullptr, 'F', "DBF", nullptr, 0x4000000, 0, 0, 0, 0, 0, 0, 1, 0x4000000, None},
    {30, Full, nullptr, nullptr, 'X', "SCN", nullptr, 0x4000000, 0, 0, 0, 0, 0, -1, 0, 0x4000000, None},
    {31, Full, "HEATEXCHANGER", "WAE", 'W', "DBF", "HEATEX.DBF", 0, 0, 295, 296, 297, 1031, 7, 1, 0x12000, Built},
    {32, Full, "HYDRANT", "HYD", 'D', "HYD", "HYDRANT.DBF", 0, 10, 307, 308, 309, 1032, 18, 1, 0x14001, Built},
    {33, Full, "RESERVOIR2P", "BE2", 'B', "DBX", "BEHAELT2.DBF", 0, 0, 301, 302, 303, 1033, 11, 1, 0x32000, Built},
    {34, Full, "ONEWAYVENT", "RKL", 'R', "DBX", "RUCK.DBF", 0, 0, 304, 305, 306, 1034, 11, 1, 0x32000, Built},
    {35, Full, "PIPECON", "CON", 'H', "CON", "HCONNECT.DBF", 0, 0, 316, 317, 318, 1035, 18, 1, 0x34001, Built},
    {36, Full, "CONSMETER", "ZAE", 'M', "CON", "METER.DBF", 0, 0, 319, 320, 321, 1036, 10, 1, 0x20001, New},
    {37, Full, "HOUSENODE", "HKN", 'K', "CON", "HKNOTEN.DBF", 0, 0, 289, 290, 291, 1001, 13, 1, 0x70001, Built},
    {38, Full, "HOUSEPIPE", "HLE", 'S', "CON", "HSTRECKE.DBF", 0, 0, 292, 293, 294, 1002, 9, 1, 0x52001, Built},
    {39, Full, "HOUSECURVE", "HKX", 'Y', "CON", "HKNICK.DBF", 0, 0, 310, 311, 312, 1010, 10, 1, 0x14081, Built},
    {40, Full, "HPIPEVALVE", "HHS", 'D', "CON", "HSCHIEBR.DBF", 0, 0, 313, 314, 315, 1011, 18, 1, 0x14001, Built},
    {41, Full, "SUPPORT", nullptr, 'D', "STL", "ZLXLS.DBF", 0, 0, 334, 335, 336, 1041, 14, 1, 0x30000, Built},
    {42, Full, "TRANSFORMER", nullptr, 'T', "RFO", "TRAFO.DBF", 0, 0, 322, 323, 324, 1042, 11, 1, 0x32000, Built},
    {43, Full, "GENERATOR", nullptr, 'D', "YNM", "GENERATR.DBF", 0, 0, 325, 326, 327, 1043, 11, 1, 0x31000, Built},
    {44, Point, "CHARTPOINT", "CPT", 0, nullptr, nullptr, 0, 0, 277, 278, 279, 1023, 3, 1, 0, None},
    {45, Full, "CHART", nullptr, 'X', "CRT", "CHART.DBF", 0, 0, 328, 329, 330, 1045, 10, 1, 0x110000, Built},
    {46, Full, "WELL", nullptr, 'T', "DBF", "TBRUNNEN.DBF", 0, 0, 298, 299, 300, 1046, 11, 1, 0x31000, Built},
    {47, Full, "EVENT", nullptr, 'T', "EVT", "EVENT.DBF", 0, 0, 331, 332, 333, 1047, 16, 0, 0x230000, Built},
    {48, Full, "OUTLET", nullptr, 'O', "SWM", "OUTLET.DBF", 0, 0, 340, 341, 342, 1048, 11, 1, 0x12000, Built},
    {49, Full, "WEIR", nullptr, 'W', "SWM", "WEIR.DBF", 0, 0, 343, 344, 345, 1049, 11, 1, 0x12000, Built},
    {50, Full, "HEATGENERATOR", nullptr, 'W', "GEN", "HEATGEN.DBF", 0, 0, 346, 347, 348, 1050, 11, 1, 0x12000, Built},
    {51, Point, "MEASUREPOINT", nullptr, 0, nullptr, nullptr, 0, 0, 268, 269, 270, 1019, 3, 1, 0, None},
    {52, Full, "MEASURE", "MEA", 'X', "MET", "POLYGON.DBF", 0, 0, 355, 356, 357, 1052, 2, 1, 0x10081, Built},
    {53, Full, "INFLOW", nullptr, 'I', "FLW", "INFLOW.DBF", 0, 0, 367, 368, 369, 1053, 11, 1, 0x31000, Built},
    {54, Point, "AREAPOINT", "EPT", 0, nullptr, nullptr, 0, 0, 277, 278, 279, 1100, 3, 1, 0, None},
    {55, Gis, "DRAINAREA", nullptr, '1', "DBF", "FLAECHE.DBF", 0, -1, 441, 442, 443, 1101, 3, 1, 0, New},
    {56, Full, "CONDENSREMOVER", nullptr, 'C', "DBF", "CONDREMV.DBF", 0, 0, 382, 383, 384, 1056, 7, 1, 0x12000, Built},
    {57, Full, "INDUCTOR", nullptr, 'D', "SSL", "DROSSEL.DBF", 0, 0, 358, 360, 359, 1057, 11, 1, 0x32000, Built},
    {58, Full, "ASYNCMOTOR", nullptr, 'A', "YNM", "ASYNCMTR.DBF", 0, 0, 361, 363, 362, 1058, 11, 1, 0x31000, Built},
    {59, Point, "STATIONPOINT", nullptr, 0, nullptr, nullptr, 0, 0, 268, 269, 270, 1019, 3, 1, 0, None},
    {60, Full, "STATION", "STA", 'X', "STO", "STATION.DBF", 0, 0, 364, 365, 366, 1060, 32, 1, 0x10080, Built},
    {61, Table, "CONSUMERAREA", nullptr, 'I', "DBF", "GEBIET.DBF", 0, 0, 2516, 0, 0, 0, 0, 1, 0, New},
    {62, Table, nullptr, nullptr, 0, "KNF", nullptr, 0x4000000, 0, 0, 0, 0, 0, 0, 1, 0x4000000, None},
    {63, Table, "NODERESULTS", nullptr, 'K', "RLT", "KNORES.DBF", 0x91000, 0, 372, 0, 0, 0, 0, 1, 0x91000, None},
    {64, Table, "PIPERESULTS", nullptr, 'S', "RLT", "LEIRES.DBF", 0x92000, 0, 373, 0, 0, 0, 0, 1, 0x92000, None},
    {65, Full, "PIPE_DEFECT", nullptr, 'D', "OPT", "OPTSCHA.DBF", 0, 0, 374, 375, 376, 1065, 18, 1, 0x34001, Built},
    {66, Full, nullptr, nullptr, 'C', "TXT", nullptr, 0x4000000, 0, 0, 0, 0, 0, -1, 0, 0, None},
    {67, Table, nullptr, nullptr, 'L', "DBT", "ZLXLOG.DBT", 0x4000000, 0, 0, 0, 0, 0, 0, 1, 0x4000000, None},
    {68, Table, "BERLOG", nullptr, 'B', "LOG", "BERLOG.DBF", 0x90000, 0, 385, 0, 0, 0, 0, 1, 0x90000, None},
    {69, Full, "MEASUREPOINTS", "ME1", 'M', "TYP", "MESSAPP.DBF", 0, 0, 386, 387, 388, 1069, 14, 1, 0x30000, Built},
    {70, Full, "RESPOINT", nullptr, 'X', "RLT", "RESPOINT.DBF", 0, 0, 389, 390, 391, 1070, -1, 0, 0x30000, Built},
    {71, Table, "CONSRESULTS", "CO3", 'A', "RLT", "RESABN.DBF", 0x91000, 0, 392, 0, 0, 0, 0, 1, 0x91000, None},
    {72, Table, "HEATEXRESULTS", nullptr, 'W', "RLT", "RESHEATX.DBF", 0x92000, 0, 393, 0, 0, 0, 0, 1, 0x92000, None},
    {73, Table, "HEATGENRESULTS", nullptr, 'H', "RLT", "RESHGEN.DBF", 0x92000, 0, 394, 0, 0, 0, 0, 1, 0x92000, None},
    {74, Table, "CONDIVRESULTS", "CO4", 'C', "RLT", "RESCON.DBF", 0x92000, 0, 395, 0, 0, 0, 0, 1, 0x92000, None},
    {75, Table, "MEASUREDATA", "ME2", 'M', "DAT", "MESSDATA.DBF", 0x90800, 0, 409, 0, 0, 0, 0, 1, 0x90800, None},
    {76, Table, "NETPARAMARCH", nullptr, 'G', "RLT", "NETZPARA.DBF", 0x4090000, 0, 397, 0, 0, 0, 0, 1, 0x4090000, None},
    {77, Table, "REGSRESULTS", nullptr, 'R', "RLT", "RESREG.DBF", 0x92000, 0, 398, 0, 0, 0, 0, 1, 0x92000, None},
    {78, Table, "HYSSRESULTS", nullptr, 'Y', "RLT", "RESHYS.DBF", 0x94000, 0, 399, 0, 0, 0, 0, 1, 0x94000, None},
    {79, Full, "WATERPROBE", nullptr, 'W', "EPA", "WPROBE.DBF", 0, 0, 400, 401, 402, 1079, 14, 1, 0x30001, Built},
    {80, Full, "WCHLORSOURCE", nullptr, 'C', "EPA", "WCHLOR.DBF", 0, 0, 403, 404, 405, 1080, 14, 1, 0x30001, Built},
    {81, Full, "WCALZITPROBE", nullptr, 'Z', "EPA", "WCALZIT.DBF", 0, 0, 406, 407, 408, 1081, 14, 1, 0x30001, Built},
    {82, Point, "TRANSFORMPNT", "TPT", 0, nullptr, nullptr, 0, 0, 277, 278, 279, 1019, 3, 1, 0, None},
    {83, Full, "TRANSFORMLINES", nullptr, 'P', "TFM", "PASSPNT.DBF", 0, 0, 416, 417, 418, 1083, 2, 1, 0x10001, Built},
    {84, Full, "RULE", nullptr, 'R', "EVT", "RULE.DBF", 0, 0, 419, 420, 421, 1084, 16, 0, 0x230200, Built},
    {85, Table, "PUMRESULTS", nullptr, 'P', "RLT", "RESPUM.DBF", 0x94000, 0, 422, 0, 0, 0, 0, 1, 0x94000, None},
    {86, Table, "BEHRESULTS", nullptr, 'B', "RLT", "RESBEH.DBF", 0x94000, 0, 423, 0, 0, 0, 0, 1, 0x94000, None},
    {87, Table, "BEH2PRESULTS", nullptr, '2', "RLT", "RES2BEH.DBF", 0x94000, 0, 424, 0, 0, 0, 0, 1, 0x94000, None},
    {88, Table, "DRUMAX_ETC", nullptr, 'O', "OPT", "NETZPARA.DBF", 0x4010004, 0, 425, 0, 0, 0, 0, 1, 0x4010004, None},
    {89, Table, "FLARESULTS", nullptr, 'F', "RLT", "RESFLA.DBF", 0x90000, 0, 426, 0, 0, 0, 0, 1, 0x90000, None},
    {90, Full, "SUPERHEATER", nullptr, 'W', "SUP", "HEATEX.DBF", 0, 0, 427, 427, 427, 1090, 11, 1, 0x12000, Built},
    {91, Full, "REGKLAP", nullptr, 'R', "KLP", "REGK.DBF", 0, 0, 428, 429, 430, 1091, 11, 1, 0x12000, Built},
    {92, Table, "REGKRESULTS", nullptr, 'E', "RLT", "RESREGK.DBF", 0x94000, 0, 431, 0, 0, 0, 0, 1, 0x94000, None},
    {93, Full, "KKSENGINE", nullptr, 'S', "KKS", "KKS.DBF", 0, 0, 432, 432, 432, 1093, 14, 1, 0x30001, Built},
    {94, Table, "VENRESULTS", nullptr, 'V', "RLT", "RESVEN.DBF", 0x94000, 0, 433, 0, 0, 0, 0, 1, 0x94000, None},
    {95, Table, nullptr, nullptr, 'G', "BIN", nullptr, 0x4000000, 0, 0, 0, 0, 0, 0, 1, 0x4000000, None},
    {96, Full, "SWMMRAINGAGE", nullptr, 'R', "SWM", "RAINGGE.DBF", 0, 0, 434, 435, 436, 1096, 14, 1, 0x30000, Built},
    {97, Table, "WEIRRESULTS", nullptr, 'I', "RLT", "RESWEIR.DBF", 0x94000, 0, 437, 0, 0, 0, 0, 1, 0x94000, None},
    {98, Table, "OUTLETRESULTS", nullptr, 'U', "RLT", "RESOUTLT.DBF", 0x94000, 0, 438, 0, 0, 0, 0, 1, 0x94000, None},
    {99, Table, "RUCKRESULTS", nullptr, 'Q', "RLT", "RESRUCK.DBF", 0x94000, 0, 440, 0, 0, 0, 0, 1, 0x94000, None},
    {100, Full, nullptr, nullptr, 'O', "LST", nullptr, 0x4000000, 0, 0, 0, 0, 0, -1, 0, 0, None},
    {101, Table, nullptr, nullptr, 'S', "DBT", nullptr, 0x4000000, 0, 0, 0, 0, 0, 0, 1, 0x4000000, None},
    {102, Table, nullptr, nullptr, 'K', "DBT", nullptr, 0x4000000, 0, 0, 0, 0, 0, 0, 1, 0x4000000, None},
    {103, Table, nullptr, nullptr, 'D', "DBT", nullptr, 0x4000000, 0, 0, 0, 0, 0, 0, 1, 0x4000000, None},
};

using enum ModeClass;

// Typ, class, (mode number, first text, second text, first cursor, second
// cursor, status text, menu command, option bits), electric and gas
// cursor pairs, manager entered when it differs from the mode number.
constexpr ModeRow kModes[] = {
    {1, Input, {1, 0, 0, 101, 101, 1730, 10320, 1}, 0, 0, 0, 0, 0},
    {2, StrKni, {2, 0, 0, 102, 102, 1731, 0, 1}, 1102, 1102, 0, 0, 0},
    {3, Str, {3, 1850, 1856, 103, 103, 1732, 10698, 1}, 0, 0, 0, 0, 0},
    {4, Str, {4, 0, 0, 104, 104, 1733, 10711, 1}, 0, 0, 0, 0, 0},
    {5, KDep, {5, 0, 0, 105, 105, 1738, 10679, 1}, 1105, 1105, 1505, 1505, 0},
    {6, KDep, {6, 0, 0, 106, 106, 1739, 10681, 1}, 0, 0, 0, 0, 0},
    {7, Str, {7, 0, 0, 107, 107, 1734, 10701, 1}, 0, 0, 0, 0, 0},
    {8, Input, {8, 1847, 0, 108, 108, 1740, 10363, 0}, 0, 0, 0, 0, 0},
    {9, Input, {9, 1860, 0, 0, 109, 1752, 10373, 0}, 0, 0, 0, 0, 0},
    {10, SDep, {10, 2329, 0, 152, 252, 2330, 10330, 0}, 0, 0, 0, 0, 0},
    {11, SDep, {11, 0, 0, 119, 119, 1736, 10707, 1}, 1119, 1119, 0, 0, 0},
    {18, Input, {18, 1837, 0, 110, 110, 1741, 10380, 0}, 0, 0, 0, 0, 0},
    {20, Poly, {19, 1844, 0, 111, 111, 1742, 10382, 0}, 0, 0, 0, 0, 20},
    {24, Rect, {24, 2383, 0, 0, 126, 2385, 10383, 0}, 0, 0, 0, 0, 0},
    {26, Rect, {26, 2384, 0, 0, 127, 2386, 10379, 0}, 0, 0, 0, 0, 0},
    {28, Rect, {28, 2390, 0, 0, 128, 2391, 10381, 0}, 0, 0, 0, 0, 0},
    {31, Str, {31, 0, 0, 102, 118, 1731, 10734, 1}, 0, 0, 0, 0, 0},
    {32, SDep, {32, 0, 0, 113, 113, 1737, 10692, 0}, 1119, 1119, 0, 0, 0},
    {38, StrKni, {38, 0, 0, 0, 302, 0, 0, 1}, 0, 0, 0, 0, 0},
    {45, Input, {45, 0, 0, 0, 320, 0, 10372, 4}, 0, 0, 0, 0, 0},
    {48, Str, {48, 0, 0, 102, 118, 1731, 0, 0}, 0, 0, 0, 0, 0},
    {49, Str, {49, 0, 0, 102, 118, 1731, 0, 0}, 0, 0, 0, 0, 0},
    {50, Str, {50, 0, 0, 102, 118, 1731, 10689, 1}, 0, 0, 0, 0, 0},
    {52, Poly, {51, 1844, 0, 111, 111, 1742, 0, 0}, 0, 0, 0, 0, 52},
    {56, Str, {56, 0, 0, 102, 118, 1731, 10335, 1}, 0, 0, 0, 0, 0},
    {60, Rect, {60, 2383, 0, 0, 126, 2385, 10376, 0}, 0, 0, 0, 0, 0},
    {83, Poly, {82, 0, 0, 0, 0, 0, 10374, 0}, 0, 0, 0, 0, 83},
    {90, Str, {90, 0, 0, 102, 118, 1731, 0, 0}, 0, 0, 0, 0, 0},
    {91, Str, {91, 0, 0, 102, 118, 1731, 10936, 0}, 0, 0, 0, 0, 0},
};

constexpr AutoModeRow kAutoModes[] = {
    {33, 139, 0}, {34, 317, 0},   {35, 318, 0}, {36, 319, 0}, {37, 301, 0}, {41, 322, 10377},
    {42, 324, 0}, {43, 140, 0},   {46, 316, 0}, {47, 321, 10355}, {53, 143, 0}, {57, 142, 0},
    {58, 141, 0}, {65, 146, 0},   {69, 322, 0}, {70, 0, 0},   {79, 0, 0},   {80, 0, 0},
    {81, 0, 0},   {84, 328, 10359}, {93, 0, 0}, {96, 0, 0},
};

// Field maps given by the builders: kind and the entries pointed to
// columns (a row with entry -1 only sets the kind).
constexpr FldMapRow kFldMaps[] = {
    {1, 0, 12, "KNAM"},      {1, 0, 30, "KNAM"},       {2, 2, 0, "XRA"},         {2, 2, 1, "YHA"},
    {2, 2, 2, "XRB"},        {2, 2, 3, "YHB"},         {5, 1, 41, "ABFLUSS"},    {6, 1, 30, "BNAM"},
    {6, 1, 42, "PIST"},      {6, 1, 41, "ABFLUSS"},    {7, 2, 42, "DIFFP"},      {7, 2, 30, "RNAM"},
    {8, 1, 41, "MENGE"},     {8, 1, 12, "KNOTENNAME"}, {8, 1, 13, "KNONUM"},     {8, 1, 18, "PIPENO"},
    {18, 0, 0, "X1"},        {18, 0, 1, "Y1"},         {18, 0, 4, "XSCEME1"},    {18, 0, 5, "YSCEME1"},
    {20, 0, 0, "X1"},        {20, 0, 1, "Y1"},         {20, 0, 2, "X2"},         {20, 0, 3, "Y2"},
    {24, 0, 0, "X1"},        {24, 0, 1, "Y1"},         {26, 0, 0, "X1"},         {26, 0, 1, "Y1"},
    {28, 0, 0, "X1"},        {28, 0, 1, "Y1"},         {35, 3, 42, "PRECH"},     {36, 1, 18, "PIPENO"},
    {36, 1, 74, "ORT"},      {37, 0, 12, "KNAM"},      {37, 0, 30, "KNAM"},      {50, 2, 63, "TEMPSUPPLY"},
    {52, 0, 0, "X1"},        {52, 0, 1, "Y1"},         {55, 0, 12, "KNOTEN"},    {55, 0, 13, "KNOTENNO"},
    {55, 0, 14, "KNOTEN2"},  {55, 0, 15, "KNOTEN2NO"}, {83, 0, 0, "X1"},         {83, 0, 1, "Y1"},
};

constexpr ResultRow kResults[] = {
    {63, 1, "KNO"},  {64, 2, "LEI"},  {71, 5, "ABN"},  {72, 31, "HEX"}, {73, 50, "HGN"},
    {74, 56, "CRM"}, {75, 69, "MES"}, {76, 12, "GEN"}, {77, 7, "REG"},  {78, 11, "HYS"},
    {85, 3, "PUM"},  {86, 6, "BEH"},  {87, 33, "BE2"}, {89, 55, "FLA"}, {92, 91, "RGK"},
    {94, 4, "VEN"},  {97, 49, "WER"}, {98, 48, "OLT"}, {99, 34, "RUK"},
};

// (type, parent, value); value bit 3: parent for reading only.
constexpr ParentRow kParents[] = {
    {2, 1, 2},   {2, 10, 1},  {2, 93, 3},  {10, 2, 8},  {31, 1, 2},  {56, 1, 2},  {3, 1, 2},   {4, 1, 2},
    {7, 1, 2},   {5, 1, 2},   {6, 1, 2},   {8, 1, 2},   {11, 2, 4},  {32, 2, 4},  {35, 2, 4},  {35, 38, 1},
    {65, 2, 4},  {39, 38, 8}, {38, 37, 0}, {38, 39, 1}, {38, 35, 0}, {38, 36, 0}, {38, 8, 0},  {11, 38, 5},
    {32, 38, 5}, {65, 38, 5}, {40, 38, 4}, {41, 2, 4},  {41, 1, 0},  {69, 1, 1},  {69, 5, 1},  {69, 31, 1},
    {69, 50, 1}, {69, 32, 1}, {33, 1, 2},  {34, 1, 2},  {42, 1, 2},  {43, 1, 2},  {46, 1, 2},  {36, 1, 2},
    {36, 8, 1},  {53, 1, 0},  {48, 1, 0},  {49, 1, 0},  {50, 1, 0},  {90, 1, 0},  {91, 1, 0},  {55, 1, 0},
    {57, 1, 0},  {58, 1, 0},
};

// Typ, node type, parallel list inverted, parallel list, start-node list,
// end-node list (0 ends a list).
constexpr LinkRuleRow kLinkRules[] = {
    {3, 1, false, {2, 7, 33}, {}, {}},  {4, 1, false, {2}, {}, {}},   {7, 1, true, {4}, {6}, {6, 5}},
    {31, 1, true, {56, 50}, {}, {}},    {33, 1, true, {}, {}, {5, 6}}, {34, 1, true, {4}, {6}, {6}},
    {38, 37, true, {}, {}, {}},         {42, 1, true, {42}, {}, {}},  {43, 1, false, {}, {43}, {}},
    {56, 1, true, {31}, {}, {}},
};

} // namespace

std::span<const TypeRow> TypeRows() { return kTypes; }
std::span<const ModeRow> ModeRows() { return kModes; }
std::span<const AutoModeRow> AutoModeRows() { return kAutoModes; }
std::span<const FldMapRow> FldMapRows() { return kFldMaps; }
std::span<const ResultRow> ResultRows() { return kResults; }
std::span<const ParentRow> ParentRows() { return kParents; }
std::span<const LinkRuleRow> LinkRuleRows() { return kLinkRules; }

} // namespace objtypes
