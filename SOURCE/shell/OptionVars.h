// The option records: the settings of the program that the configuration
// files keep. The in-class values are those a new installation starts with;
// the option table (OptionVarTable.h) binds every saved variable to its
// member and gives it its default at start.
#pragma once

#include "SOURCE/base/WRect.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/FileSpec.h"

#include <cstdint>

// Number and size in bytes of the predefined user line types.
inline constexpr int LINETYPECOUNT = 8;
inline constexpr int LINETYPESIZE = 12;

// Graphic and display options.
struct OptnGraf {
    int32_t UseLocalNumFormat = 1;     // decimal and thousands separators from the user's locale
    int32_t UseThousandSeparators = 1; // numbers typed by users may carry thousands separators
    int32_t EditAllFlds = 0;           // all fields but scene and calculated ones are editable
    int32_t ShowHiddenObjectsGrey = 0; // hidden and deleted objects stay visible in the inactive colour
    int32_t LayerColorsPriorAttribLegends = 1; // fixed layer colours win over attribute colours
    int32_t KnoFarbeToStr = 0;         // pipes are drawn in the colour of their nodes
    int32_t Grid = 0;                  // the grid of the graphic window is shown
    int32_t Scheme = 0;                // the schematic view is on: positions use the schematic columns
    int32_t ShowObjInfo = 0;           // expert display: element dialogs show group and object numbers
    // Node display: which nodes are shown at all (normal nodes, nodes
    // without links, nodes at hidden connections) and in which sizes.
    int32_t ShowNormalNodes = 1;
    int32_t ShowIsolatedNodes = 1;
    int32_t ShowNodesHiddenConnect = 0;
    int32_t FachData = 1;        // value texts (technical-data boxes) are shown
    int32_t FachNodes = 1;       // nodes may be drawn as technical-data boxes
    int32_t StndNodes = 1;       // nodes may be drawn as standard boxes
    int32_t MiniKno = 0;         // nodes may be drawn as mini nodes
    int32_t ForceMiniNodes = 0;  // short links still give mini nodes
    int32_t IndivSize = 0;       // every node gets its own size; else one size for all
    int32_t NewSymbols = 1;      // nodes with a symbol code 1..8 are drawn as symbols
    int32_t AllNodesAsCircle = 0;
    int32_t SizeStdKnoToFit = 1; // standard boxes grow to fit the node name
    int32_t Kno3D = 1;           // standard boxes drawn with a raised edge
    int32_t FixText = 1;         // elevation text beside fixed points
    int32_t FixPntNo = 0;        // point number beside fixed points
    // Nodes marked by the node check show their error symbol.
    int32_t DrawInvalidConnectIcon = 1;
    // Further display options of the network elements.
    int32_t KStateBox = 1;        // nodes with a calculation mark show it as a box
    int32_t EbHpBar = 0;          // height gauges at the nodes
    int32_t HPBarScala = 0;       // scale of the height gauges
    int32_t MiniPfeile = 0;       // small flow arrows
    int32_t FachFilled = 1;       // technical-data boxes filled
    int32_t FachFillBg = 1;       // boxes hide what lies under them
    int32_t FachOnlyBlack = 0;    // value texts in black only
    int32_t FitKnoSize = 1;       // node boxes sized from the name length
    int32_t StdKnoNameLength = 5; // name length a standard box is sized for
    int32_t FachCPos = 1;         // value texts aligned at the decimal point
    int32_t FachGroes = 1;        // value texts show the quantity
    int32_t SpaceBeforeFachGroes = 0;
    int32_t FachNam = 1;          // value texts begin with the field's short label
    int32_t FachFillBlock = 0;    // value texts of pipes on a filled block
    int32_t AbnOnMiniNodes = 0;   // consumers drawn at mini nodes
    int32_t SnapToDxf = 0;        // new points snap to background drawings
    int32_t StrArrowCenter = 0;   // flow arrows at the middle of links
    int32_t PullLineCenterToVisible = 1;
    int32_t DontShrinkHys = 1;    // fittings keep their size on short pipes
    int32_t DontShrinkAggr = 0;   // aggregates keep their size on short links
    int32_t ShowPipesToxy00 = 1;  // links to nodes without position are drawn
    int32_t SigOwnStrWidth = 0;   // pipes drawn in their own width on the screen
    int32_t ShowEltSwitches = 1;  // switches of electric networks
    int32_t SchNums = 0;          // fitting numbers shown
    int32_t DontCutHysText = 0;   // fitting texts not shortened
    int32_t HausConnect = 1;      // house connection lines
    int32_t HausShape = 1;        // houses drawn as their shape
    int32_t HauFilled = 0;        // houses filled
    int32_t MeterConnectKno = 1;  // meters joined to their node
    int32_t MeterConnectHau = 1;  // meters joined to their house
    int32_t ChartConnect = 1;     // charts joined to their object
    // Vector fonts of the value texts and of the labels.
    char FachDatVect[16] = "SCN1.VEC";
    char LabelVect[16] = "SCN1.VEC";
    int32_t Kat = 0;        // the cadastral sheet is shown
    int32_t KatNo = 1;      // its number
    int32_t XtoY = 1;       // equal scales in x and y
    int32_t MapPrn = 1;     // the map is printed
    int32_t AbnLine = 1;    // consumers joined to their node by a line
    int32_t NoShortStrings = 1; // links too short to be seen are left out
    // Value texts and labels in TrueType fonts, vector fonts in one colour.
    int32_t FachTrueType = 1;
    int32_t FachVecMono = 0;
    int32_t LblTrueType = 1;
    // The style legend: signs, and the direction A to B.
    int32_t StyleLegSign = 1;
    int32_t StyleLegAtoB = 1;
    // The DIN legend and its scales in per cent.
    int32_t DinLegend = 0;
    float DinScale = 100.0f;
    float DinTextScale = 100.0f;
    int32_t StrFachDataInLine = 0; // pipe value texts in one line
    // A picture as the legend: used, its file and its scale in per cent.
    int32_t UseLegendPict = 0;
    FileSpec LegendPictFileSpec;
    float LegendPictScale = 100.0f;
    int32_t DontRotatePicts = 0;
    // Further fills of the value-text boxes: frame, foreground, coloured.
    int32_t FachFillFrame = 0;
    int32_t FachFillFg = 0;
    int32_t FachFillColored = 0;
    int32_t UsePictCalcDirtyColor = 1; // results older than the input in their own colour
    int32_t ShowEventRulesIcons = 1;
    int32_t ShowImportFieldsInEdi = 0;
    // The predefined user line types: up to twelve dash and gap lengths
    // each; entry 0 is the line type of every new paint object.
    char LineTypes[LINETYPECOUNT][LINETYPESIZE] = {{1, 1},       {2, 2},        {4, 4},  {8, 2},
                                                   {8, 2, 3, 2}, {16, 2, 3, 2}, {24, 2}, {24, 2, 3, 2}};
};
extern OptnGraf gOptnGraf;

// Options of the table editor.
struct OptnEdi {
    int32_t ResolveTagFields = 1; // gates the locale decimal separator and the clean-up of typed numbers
    int32_t Conv0ToSpace = 0;     // numeric and date fields without a digit 1 to 9 read as empty
    // Search settings of the table editor.
    char SearchStr[255] = {};       // the search text
    CFldRef SearchFldRef;           // the field searched by name in every table (scope 3)
    int32_t SearchScope = 0;        // 0 .. 5
    int32_t IncludeDeleted = 0;     // search deleted records too
    int32_t IncludeInactive = 0;    // search records of inactive objects too
    int32_t CarryOn = 0;            // new records start as a copy of the last one
    // Printing a table: records from and to, the cut position and whether
    // to cut, lines, units, head, bars, the graphic, the start column,
    // separators and their character, margins in millimetres, head and
    // foot lines, to a file (and which), page numbers.
    int32_t PrnStartRec = 0;
    int32_t PrnEndRec = 0;
    int32_t PrnCutPos = 80;
    int32_t Lines = 0;
    int32_t Dimens = 1;
    int32_t PrnHead = 1;
    int32_t PrnVBars = 1;
    int32_t PrnHBars = 1;
    int32_t PrnCut = 0;
    int32_t PrnGraf = 1;
    int32_t PrnStartPos = 0;
    int32_t PrnDelis = 0;
    char DeliChar[16] = {};
    float PrnGrafRandLi = 20.0f;
    float PrnGrafRandRe = 10.0f;
    float PrnGrafRandOb = 10.0f;
    float PrnGrafRandUn = 10.0f;
    int32_t PrnHeadLine = 1;
    int32_t PrnFootLine = 1;
    int32_t PrnToFile = 0;
    int32_t PrnPages = 0;
    FileSpec PrnFileSpec;
    // Search and replace: the searched field, the replaced field, the
    // operand text, the replacement, use of the search for the
    // replacement, sub-texts, a list of the hits.
    int32_t SearchFld = 1;
    int32_t ReplFld = 0;
    char SearchOp[32] = "=";
    char ReplaceStr[255] = {};
    int32_t ReplaceUseSearch = 0;
    int32_t ReplaceSubStr = 0;
    int32_t ListResults = 0;
    // Filters and extracts.
    int32_t OptnFltAutoSet = 0;
    int32_t RepExtract = 0;
    int32_t NotExtract = 0;
    int32_t FltSelection = 0;
    // Grouping: by which field, full display, negative and absolute values,
    // sorted by count.
    int16_t GroupField = 1;
    int32_t GroupDispFull = 0;
    int32_t GroupNegative = 0;
    int32_t GroupAbs = 0;
    int32_t GroupSortByCount = 0;
    // The editor window: new objects, background colour, scroll bars, the
    // first lines, cross-reference fields, numbers as stored.
    int32_t NewObj = 1;
    int32_t BgColor = 1;
    int32_t Scrolls = 1;
    int32_t StartLines = 5;
    int32_t ShowCrosRefFlds = 0;
    int32_t ShowFloatVals = 0;
};
extern OptnEdi gOptnEdi;

// General options: what the user may change.
struct Optn {
    int32_t DenyNewElements = 0; // no new elements
    int32_t EdiReadOnly = 0;     // element data read-only
    int32_t KyxReadOnly = 0;     // graphics of the network read-only
    int32_t PicReadOnly = 0;     // background pictures read-only
    // Scale above which the scale-dependent types (house connections and
    // similar small objects) are hidden; 0 never hides them.
    float DisableHAAboveScale = 10000.0f;
    int32_t BackUp = 0;             // back a network up (ZBACKUP) when it is opened
    int32_t LoadNetDepKnfFiles = 0; // offer a network's own "%s.KNF" when it is opened
    int32_t SearchWPoint = 5;         // pick tolerance around point objects in pixels
    int32_t SearchWStr = 5;           // pick tolerance around links in pixels
    int32_t CanClickNodeWOutGraf = 0; // nodes without a picture can still be hit
    int32_t PlotValSpace = 5;         // gap between a symbol and its value texts
    int32_t UpdateLeiLengthOnMove = 0; // pipe lengths follow moved nodes
    int32_t DenyConnectLayers = 0;     // links only between nodes of one layer
    int32_t DenyConnectPressClass = 0; // links only within one pressure class
    int32_t ShowHelpText = 1;  // the help text (dialog 147) is shown after the start
    int32_t ShowStartTips = 1; // the start tips are shown after the start
    int32_t MessBar = 1;       // the status bar is shown
    // The map on the screen, the tool and layer windows, docked windows,
    // several document windows, tooltips and their field titles.
    int32_t MapSig = 1;
    int32_t ToolWin = 1;
    int32_t LayerWin = 1;
    int32_t DockWindows = 1;
    int32_t UseMDI = 1;
    int32_t ShowToolTips = 1;
    int32_t ShowToolTipFldTitle = 0;
    // Dialogs before a calculation and for the input of elements.
    int32_t PreCalcDlg = 1;
    int32_t EingaModelessDlg = 1;
    int32_t LegendSig = 0;         // the legend on the screen
    int32_t DefPicCacheSize = 128; // picture cache (a 32-bit long)
    int32_t ShowLogEntryDlog = 1;
    int32_t ShowAbVerFlowWarnings = 1;
    int32_t ActivateAutoKonfLoad = 0; // the dynamic configurations are on
    int32_t UpdateStatiAfterCalc = 1;
    int32_t DelBerLogDbf = 1;
    int32_t LastStartTipNo = 0;
    int32_t ShowObjNoZoom = 0;
    int32_t OpenAllTimeChartWins = 1;
    char TxEditorPath[128] = {}; // the text editor the user chose
    int32_t DelEventsAfterDays = 0;
    int32_t ShowObjScale = 250;
};
extern Optn gOptn;

// Digitizer options.
struct OptnDigi {
    int32_t Active = 0; // the digitizer is in use: objects not shown can be hit
    float SearchWP = 0.020f; // pick tolerance of digitized points in world kilometres
    float SearchWS = 0.040f; // pick tolerance of digitized links
    // The serial line: port, baud rate, parity, data and stop bits, the
    // start string and the time-out in seconds; the display switch.
    int32_t Port = 2;
    int32_t Baud = 600;
    char Pari[12] = "N";
    int32_t Data = 7;
    int32_t Stop = 2;
    char InitString[32] = {};
    int32_t Display = 0;
    int32_t Timeout = 60;
};
extern OptnDigi gOptnDigi;

// Preferences for new objects.
struct NewObjPrefs {
    // Put in front of the type's short ID in every new unique ID name;
    // blank: the short ID alone (format "%30s").
    char ZolvexIDPrefix[32] = {};
    // The name the next new node gets (format "%7s"); the node type draws
    // its new local IDs from it and advances it.
    char KNam[12] = "K1000";
    // The strand number of new pipes (format "%30s"); when not blank the
    // pipe type draws its new local IDs from it.
    char StrangNo[32] = {};
    int32_t AutoKNam = 1;        // new nodes get the next free name without asking
    int32_t VorlaufElements = 0; // new elements of thermal networks lie on the supply side
    int32_t NewReqParams = 1;    // a new element opens its dialog
    char SchTyp[12] = "0";       // preferred fitting kind
    char StrMat[12] = {};        // material of new pipes
    char StrNennDN[32] = {};     // nominal diameter of new pipes
    char StrEltUN[32] = "1";     // nominal voltage of new lines
    char StrEltID[32] = "1";
    char StrEltSysteme[32] = "1";
    char StrEltSwitch[32] = "J"; // new lines carry switches
    char StrPZone[32] = {};      // pressure zone of new pipes
    char StrWidth[12] = "100";   // width of new pipes
    char TeilNetz[12] = {};      // sub-network of new elements
    char StrRauh[32] = {};       // roughness of new pipes
    KitRct PalettWinRect;        // the place of the input palette
};
extern NewObjPrefs gNewObjPrefs;

// Print options.
struct OptnPrn {
    int32_t PolyFill = 1;    // polygons are filled on paper
    int32_t OwnStrWidth = 0; // pipes printed in their own width
    int32_t DevSize = 4;
    // What the sheet carries: the full sheet, the legends (symbols, colours,
    // dimensions, value texts), the title block, the information at the
    // bottom, a frame, fold marks and the network information.
    int32_t FullSheet = 0;
    int32_t Legend = 1;
    int32_t SymLeg = 0;
    int32_t ColorLeg = 1;
    int32_t MassLegen = 1;
    int32_t EbTitel = 1;
    int32_t InfoOnBottom = 0;
    int32_t FachLegend = 1;
    int32_t Frame = 1;
    int32_t FoldMarkers = 0;
    int32_t NetzInfo = 1;
    double UserWrldScale = 0.0; // the user's print scale (0: fit)
    char Title[32] = {};
    float PenWidth = 0.15f;     // pen width in millimetres
    // Size and saved flag of the printer record in old configuration files.
    int32_t RecordSaved = 0;
    int32_t RecordSize = 0;
};
extern OptnPrn gOptnPrn;

// User sizes of the output: line widths in points, symbol sizes in
// millimetres, the fixed-point size in metres.
struct UserSizes {
    float PrnLine = 0.5f; // print line width
    int32_t Line = 1;     // screen line width
    float ScalStnd = 1.0f; // screen symbol scale
    int32_t StndKno = 15;  // standard node box width
    int32_t FachKno = 40;  // technical-data box width
    float MiniKno = 2.0f;  // mini node
    int32_t SonderKno = 10; // symbol nodes
    int32_t Arrow = 4;      // flow arrows
    int32_t FlagOff = 5;    // flag-box distance
    float Fix = 10.0f;      // fixed points
    float xHaus = 10.0f;    // houses (world size)
    int32_t HPBar = 300;    // height gauge
    int32_t HPBarStep = 50;
    int32_t ParalOff = 8;   // spacing of parallel links
    float ScalIcons = 1.0f; // icon scale
    float Hys = 4.0f;       // fittings
    float Hyd = 4.0f;       // hydrants
    int32_t Beh = 15;       // tanks
    int32_t MiniBeh = 10;   // small tanks
    int32_t MaxKnoVorKomma = 8; // integer digits of node value texts
    float SigFach = 10.0f;      // value-text size on the screen (points)
    float PltFach = 6.0f;       // value-text size on paper (points)
    float ScalPrint = 100.0f;   // print scale (per cent)
    // Symbol and line scales of the screen and the plotter.
    float ScalPrnt = 1.0f;
    float PltLine = 1.0f;
    float SigLine = 1.0f;
    float yHaus = 10.0f;      // houses (world size, y)
    float GridWidth = 100.0f; // grid spacing (world units)
    int32_t OldMiniKno = 5;   // mini nodes of old files
    int32_t Pum = 10;         // pumps
    int32_t OldSch = 2;       // fittings of old files
    int32_t HcLegen = 55;     // legend width on paper
    float ScalTxHcLegen = 100.0f;
    int32_t MaxFachDecimal = 8;
    // Character and line spacing of value texts in per cent.
    int32_t FachCharSpace = 100;
    int32_t FachLineSpace = 100;
    float NewParallOff = 10.0f;
    float ChartLineSymbol = 7.0f;
    int32_t AlarmSize = 10;
};
extern UserSizes gUserSizes;

// Picture colours (option variables): background and foreground palette indices.
struct Colors {
    int PictBg = 9;
    int PictFg = 0;
    // Colours of the table editor: background and text of calculation
    // parameters, results, invalid results, default parameters, inactive
    // records and groups, and the plain text colour.
    int32_t EdiBgCalcParam = 1;
    int32_t EdiBgResult = 1;
    int32_t EdiTxCalcParam = 2;
    int32_t EdiTxResult = 4;
    int32_t EdiTx = 0;
    int32_t EdiBgResultInvalid = 1;
    int32_t EdiTxResultInvalid = 8;
    int32_t EdiBgDefaultParam = 1;
    int32_t EdiTxDefaultParam = 8;
    int32_t EdiBgInactive = 1;
    int32_t EdiTxInactive = 9;
    int32_t EdiBgGroup = 9;
    int32_t EdiTxGroup = 0;
    int32_t WinTransp = 0;    // transparency of the sub windows
    int32_t WhiteOnBlack = 0; // the network drawn light on dark
};
extern Colors gColors;

// The node check: near nodes, nodes on pipes they do not end at, and
// nodes whose pipes disagree in one column.
struct CheckNodes {
    int32_t CheckNearByNodes = 1;
    int32_t IgnoreConnectedNearNodes = 1; // near nodes joined by a pipe are no error
    float NearNodeErrMaxDiff = 0.1f;      // tolerance (world units)
    int32_t CheckNodeConnections = 1;
    int16_t ConnectionFld = 1;            // pipe column compared at each node
    int32_t CheckNodesOnPipes = 1;
};
extern CheckNodes gCheckNodes;

// The menu command being run (0 outside one).
extern int gRunningMenuCommand;
// Set while a point comes from the digitizer tablet.
extern int gDigiInput;
