// The smaller option records (digitizer calibration, the editor's filter
// conditions and extract definition, the cadastral data, the current
// configuration file) and the option variables that belong to no record.
// Many of the single variables are kept only so that configuration files
// keep their layout: their names begin with Old, Obslt, obsolet or are
// the placeholder iDummy.
#pragma once

#include "SOURCE/base/WRect.h"
#include "platform/kit/FileSpec.h"

#include <cstdint>

// Calibration of the digitizer tablet: three reference points in tablet
// units and in world coordinates (saved), the last point received and the
// transformation computed from the reference points (not saved).
struct DigiData {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    double x0Wrld = 0.0;
    double y0Wrld = 0.0;
    double x1Wrld = 0.0;
    double y1Wrld = 0.0;
    double x2Wrld = 0.0;
    double y2Wrld = 0.0;
    float xRaw = 0.0f;
    float yRaw = 0.0f;
    double Sin = 0.0;
    double Cos = 1.0;
    double Tan = 0.0;
    double ScaleX = 0.0; // world units per tablet unit along the tablet's x
    double ScaleY = 0.0;
};
extern DigiData gDigiData;

// One filter condition of the table editor: the field, its negation and
// combination switches, the operator and the compared text; preparing the
// condition against a table fills the numeric flag, the operator code, the
// value and the description (tables/FltConds.h holds its 314-byte stored
// form).
struct EdiFlt {
    int16_t Fld = 0;
    int16_t NotOpt = 0;
    int16_t Opt = 0;
    char Op[32] = {};
    char String[255] = {};
    int16_t Numeric = 0; // 1 when the condition compares numbers
    int16_t OpCode = 0;  // operator code 0 .. 11
    double Value = 0;    // the number, the day number of a date, else 0
    char Desc[256] = {}; // "name operator value", or "name [descending]"
};
inline constexpr int EDIFLTCOUNT = 5;
extern EdiFlt gEdiFlt[EDIFLTCOUNT];

// The extract definition of the table editor: two field conditions and
// their connection.
struct ExtrFld {
    char Val[34] = {};
    char Op[34] = {};
    int16_t FldNo = 0;
};
struct ExtrDef {
    ExtrFld Flds[2];
    char Connect[12] = {};
};
extern ExtrDef gExtrDef;

// Cadastral sheets: the continuation number and dates, the last sheet,
// the world scale.
struct KataData {
    int32_t FortNum = 1;
    char FortOldDate[32] = "01.01.1994";
    char FortNewDate[32] = "01.01.1995";
    char LastBlattName[128] = {};
    float UserWrldScale = 5000.0f;
    // A cadastre sheet is shown in the print preview (every zoom clears
    // it); the sheet in world coordinates and the margin around it in
    // millimetres. Not kept in the configuration.
    int32_t PreviewActive = 0;
    CWRect SheetRect{World};
    float OffsetMm = 10.0f;
};
extern KataData gKataData;

// The configuration file last loaded or saved from the menu.
struct KonfigFile {
    FileSpec LastFileSpec;
};
extern KonfigFile gKonfigFile;

// Number and size of the remembered recent-file paths.
inline constexpr int RECENTFILECOUNT = 10;
inline constexpr int RECENTFILEPATHSIZE = 256;
extern char RecentFilePaths[RECENTFILECOUNT][RECENTFILEPATHSIZE];

// Plotter: the colours of its nine pens (the configuration keeps the
// first six), plotter type and port.
inline constexpr int PLOTPENCOUNT = 9;
extern int32_t PlotStiftColors[PLOTPENCOUNT];
extern int32_t PlotTyp[2];
extern int32_t PlotPort;
// Standard font number and name of the text screen.
extern int32_t StdFont;
extern char StdFontName[16];
// Display switches of the element kinds (pipes, consumers, tanks,
// polygons, labels, fittings, hydrants, houses, fixed points, pumps,
// valves, regulators, pictures).
extern int32_t EbLei;
extern int32_t EbAbn;
extern int32_t EbBeh;
extern int32_t EbPol;
extern int32_t EbLbl;
extern int32_t EbSch;
extern int32_t EbHyd;
extern int32_t EbHau;
extern int32_t EbFix;
extern int32_t EbPum;
extern int32_t EbVen;
extern int32_t EbReg;
extern int32_t EbPic;
// Further display and editor switches of the older option layout.
extern int32_t OptnTwoColors;
extern int32_t OptnLineWidth;
extern int32_t OptnHausColor;
extern int32_t OptnEdiOn;
extern int32_t OptnEdiBig;
extern int32_t OptnEdiScrolVis;
extern int32_t OptnEdiPrnStat;
extern int32_t OptnEbnLineWuT;
extern int32_t OptnEdiCarryOn;
extern int32_t OptnLineTyp;
extern int32_t OptnEbnLineTyp;
extern int32_t OptnEdiPrnFldNames;
extern int32_t OptnFachTTMinWidth;
extern int32_t DigiBlattNo; // sheet number of the digitizer
extern char DefStrTyp[12];  // default pipe type of older files
extern int32_t KlickTime;   // double-click time in milliseconds
// The hard-copy output of the older print dialog: printer, plotter or
// file, its kind and file, portrait, legend switches.
extern int32_t HcIsPrint;
extern int32_t HcIsPlott;
extern int32_t HcIsFile;
extern int16_t HcTyp;
extern char PrntFile[32];
extern int32_t PrntPortrait;
extern int32_t PrntLineTypLeg;
extern int32_t PrntLineWidthLeg;
extern int32_t WinLogFontUsed;
// The line types of older files (four dash and gap lengths each).
inline constexpr int OLDLINETYPESIZE = 4;
extern char OldLineTypes[8][OLDLINETYPESIZE];
// The selection of the automatic tests (one flag per test).
inline constexpr int AUTOTESTFLAGCOUNT = 64;
extern int32_t Autotest[AUTOTESTFLAGCOUNT];
// The place of the extended status window.
extern KitRct gLastExtStatusRect;
// Placeholders and values of older files that are only carried along.
extern int32_t iDummy;
extern char obsoletSearchStr[34];
extern char OldEdiPrnFileName[32];
extern char OldFilterOp[12];
extern int32_t OldExpFldNo;
extern int32_t OldOptnMeter;
extern uint8_t OldGroupFld;
extern int32_t GroupTo1StRow;
extern char ObsltRohrTyp[32];
extern char ObsltProjName[32];
extern char ObsltProjTag[32];
extern int32_t ObsoltSortPipeTypes;
extern int32_t sgOldRect[2];
extern char ObsltLayerTag[32];
extern int32_t ObsltEvelLinesOffset;
extern int32_t ObsltEvelLinesThickOffset;
extern int32_t ObsltEvelLinesColor;
extern char ObsltCableTyp[32];
extern int32_t Old_EvLinesGridOff_m;
extern int16_t ObsltEvLinesGridSource;
extern int32_t OldUseEventsBeforeCalc;
