// The option records of the network tools: the tool options, the house and
// meter assignment, network reduction, supply and return construction,
// height interpolation, the clipboard, pipe division, the calculation
// animation and the calculation cluster.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>

// Number of pipe classes of the routing tool.
inline constexpr int ROUTCLASSCOUNT = 12;

// Options of the tools.
struct OptnTool {
    int32_t UseSelection = 0; // tools work on the selected objects when there are any
    // Sizes of the charts on the screen and on paper, of their titles and
    // of the chart objects; the DIN legend of charts; the widest bar.
    float DefSizeSigChart = 10.0f;
    float DefSizePltChart = 6.0f;
    int32_t ChartDrawDinLeg = 0;
    float DefSizeSigChartTitle = 16.0f;
    float DefSizePltChartTitle = 16.0f;
    float DefSizeChartObj = 8.0f;
    float DefSizeChartObjTitle = 10.0f;
    int32_t MaxChartBarWidth = 5;
    // Updating pipes from their geometry and types.
    int32_t UpdatePipeDir = 0;
    int32_t UpdatePipeLen = 0;
    int32_t UpdatePipeTypeData = 0;
    int32_t UpdateNormalPipes = 1;
    int32_t UpdateHConPipes = 1;
    int32_t UpdatePipeRaise = 0;
    int32_t UpdateTrafoGen = 0;
    // Street names: update them, also the other ones, by identifier, keep
    // the old ones.
    int32_t UpdateStreetNames = 0;
    int32_t UpdateOtherStreetNames = 0;
    int32_t UpdateStreetIDNotName = 0;
    int32_t UseOldStreetNames = 0;
    // Marking by sub-network, zone, area and project, each with its text.
    int32_t WantMarkByTeilnetz = 0;
    int32_t WantMarkByZone = 0;
    int32_t WantMarkByGebiet = 0;
    int32_t WantMarkByProject = 0;
    char MarkTeilnetzCompStr[32] = {};
    char MarkZoneCompStr[32] = {};
    char MarkGebietCompStr[32] = {};
    char MarkProjectCompStr[32] = {};
    // Fire-fighting stations: mode, pressure, selection, pressure in the
    // sub-network; the house check with its hydrant count, offset, object
    // set and step log.
    int32_t BrandStationMode = 0;
    float BrandStationPress = 1.5f;
    int32_t BrandStationUseSelection = 0;
    int32_t BrandPressInSubNet = 0;
    int32_t BrandCheckHouse = 0;
    int32_t BrandHouseMaxHydCount = 3;
    float BrandHouseMaxHydOffset = 100.0f;
    int32_t BrandHouseUseObjMeng = 0;
    int32_t BrandHouseLogSteps = 0;
    // Elevation lines: offsets and grid.
    float EvLinesOffset = 0.0f;
    float EvLinesThickOffset = 0.0f;
    int32_t EvLinesGridOff = 20;
    // The routing tool: the auxiliary field, the delimiter, the mode and
    // details, the pipe classes with their costs, the largest flow, only
    // within a sub-network, the pipe usage.
    CFldRef RoutAuxFld1;
    char RoutDelimiter[32] = "|";
    int32_t RoutingMode = 0;
    int32_t RoutShowDetails = 1;
    int32_t RoutPipeClass[ROUTCLASSCOUNT] = {800, 500, 200, 100, 80};
    float RoutClassCost[ROUTCLASSCOUNT] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                           1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    int32_t RoutQMaxALL = 0;
    int32_t RoutOnlyForTeilnetz = 0;
    int32_t ShowPipeUsage = 1;
    // The operating-data viewer: chart period and archives. Its network
    // paths and event name, and the watch folders' waiting time, base
    // directory and automatic start, are saved as gOptnTool.* entries but
    // live with the watch folders (gOptnWatch).
    char SEChartBegin[32] = "01.08.2003 12:00";
    char SEChartEnd[32] = "01.08.2003 12:00";
    int32_t SEReadGenChartArchive = 0;
    char SEArchReadTime[32] = "01.08.2003 12:00";
    float SEChartHoursPeriod = 4.0f;
    int32_t SEChartRemoveOthers = 1;
    // The status e-mail.
    char EmailAdress[64] = {};
    int32_t SendStatusEmail = 0;
    // Calibration and valve calculations.
    int32_t OnlyWithHys = 0;
    int32_t CalibMode = 0;
    int32_t CloseValveCalcMode = 0;
    int32_t KeepOtherRoughs = 0;
    // Transport lines: lengths, junctions, dead ends, valves, diameters.
    float TraMinLen = 5000.0f;
    float TraMaxLen = 50000.0f;
    int32_t TraDontStopAtJunctions = 1;
    int32_t TraUseDeadEnds = 1;
    int32_t TraUseVens = 1;
    float TraMaxDMDiff = 5.0f;
    int32_t TraUseUniDiameter = 0;
    int32_t TraNoUniDiamDisjunkt = 1;
    int32_t TraNoUseFldOptDia = 0;
    // Critical pipes: least pressure and diameter, dead ends, outflow and
    // flow limits.
    float CritMinPress = 1.0f;
    int32_t CritMinDiameter = 100;
    int32_t CritNoDeadEnds = 1;
    float CritMaxJuncOutflow = 10.0f;
    float CritMinPipeFlow = 10.0f;
    // Flushing: the base data path.
    char SpuelBasisDatenPath[255] = {};
    // Diameter optimisation for fire water: pressure loss and speed limits.
    float DMOptiFWMaxPressLoss = 1.0f;
    float DMOptiFWMaxSpeed = 1.0f;
};
extern OptnTool gOptnTool;

// The assignment of meters and houses to nodes and pipes.
struct OptnVer {
    int32_t GetMeterLoc = 0;
    int32_t GetMeterNode = 0;
    float MaxNodeMeterDist = 50.0f;
    int32_t KeepExistMeterLoc = 1;
    int32_t KeepExistMeterNode = 1;
    int32_t StraNoIsNum = 0;
    int32_t MixLeiIssg = 0;
    float ConstructHousePipesMaxOff = 10.0f;
    int32_t GetHausNode = 0;
    int32_t HausNoIsNum = 0;
    int32_t KeepExistHausNode = 1;
    int32_t ConstructHouses = 1;
    int32_t ConstTeilHausOffset = 5;
    float ConstHausOffset = 20.0f;
    int32_t VerBraMode = 1;
    int32_t InterpolHauNums = 1;
    int32_t GuessHauNums = 1;
    int32_t HauNums1OppositeLast = 0;
    int32_t AssignByPressZone = 0;
    char StndPressZone[32] = {};
    int32_t KeepExistingHausIDs = 0;
    int32_t SearchForPipe = 0;
    int32_t UseNeighborHouses = 0;
    int32_t UseNeighborHouseRange = 3;
};
extern OptnVer gOptnVer;

// The assignment of fittings, nodes and houses to pipes.
struct OptnAssign {
    float MaxHysPipesOffset = 0.1f;
    int32_t DoHysPipex = 3;
    int32_t AssignOnStr = 1;
    int32_t AssignNodeToStr = 1;
    int32_t AssignHAStr = 1;
    int32_t SortKniPoints = 0;
    int32_t CreateHouses = 0;
    float MinNodeCreateOff = 0.1f;
};
extern OptnAssign gOptnAssign;

// Network reduction.
struct NetReductOptions {
    float MaxAngle = 15.0f;
    float MaxDist = 5.0f;
    int32_t OptimizeKNI = 1;
    int32_t OptimizeNODE = 1;
    int32_t InsertKNI = 1;
    int16_t ReductNoPara = 1;
    int16_t DeleteDeadEnds = 0;
    float DeadEndsLimit = 1.0f;
    int16_t ReductVL = 1;
    int16_t ReductHA = 0;
    int16_t ReductConnected = 0;
    float ConnectedMaxDist = 2.0f;
    int16_t UseNodeSelection = 0;
    char StrFldMatchName[12] = {};
    float IgnoreParmsBelowDist = 0.1f;
    int16_t MoveConsToOtherNode = 0;
    int16_t DontMindParallels = 0;
    int16_t RemoveElementsOnDeadEndPipes = 0;
};
extern NetReductOptions gNetReductOptions;

// Building the return network from the supply network.
struct ConRuOptions {
    float Offsetx = 10.0f;
    float Offsety = 10.0f;
    int32_t SupplyMarked = 1;
    int32_t HetExCreateMode = 0;
    char SupplyTag[32] = "V";
    char ReturnTag[32] = "R";
    char SupplyLayer[32] = {};
    char ReturnLayer[32] = {};
    int32_t AutoSetLayer = 0;
    int32_t WaeFromAbn = 1;
    int32_t WaeFromMeter = 0;
    int32_t WaeFromHau = 0;
    int32_t MakeMessPnts = 0;
    int32_t CreatePipes = 1;
};
extern ConRuOptions gConRuOptions;

// Interpolating heights.
struct HiPolOptions {
    float obsoletTol1 = 0.5f;
    float Tol2 = 1.0f;
    int32_t SuKno = 10;
    int32_t Dateiart = 0;
    int32_t Rechenart = 0;
    float Deltaxy = 50.0f;
    float MaxDist = 100.0f;
    int32_t TargetTyp = 1;
    int32_t SourceTyp = 9;
    int32_t KeepExisting = 1;
    float maxOutsideDist = 500.0f;
    int16_t DoInterpolate = 1;
    int16_t DoNearest = 1;
};
extern HiPolOptions gHiPolOptions;

// Copying and pasting networks, and replacing elements by pasted ones.
struct ClipOptn {
    int32_t CopyAddLoad = 0;
    int32_t CopyMakePNode = 0;
    int32_t ReplDoReplace = 1;
    int32_t ReplModifiedOnly = 1;
    int32_t ReplDontTouchDel = 0;
    int32_t ReplDoPaste = 1;
    int32_t ReplUsePasteFldAttrib = 0;
    int32_t ReplDelMissingElements = 0;
    int32_t ReplDelOnlyFromImport = 0;
    int32_t ReplPreflightOnly = 0;
    int32_t ReplModiDate = 1;
    int32_t ReplNodesOnSamePos = 0;
    int32_t ReplDiffNodesToNewPipe = 1;
    int32_t ReplDelOnlyIfPastState = 0;
};
extern ClipOptn gClipOptn;

// Dividing pipes: the longest pipe left whole.
struct PipeDivideOptions {
    float maxPipeLen = 1000.0f;
};
extern PipeDivideOptions gPipeDivideOptions;

// The calculation animates its optimisation steps.
struct CalcOptions {
    int32_t AnimateOpti = 1;
};
extern CalcOptions gCalcOptions;

// The calculation cluster: the control directory, the time-out, files per
// machine, archived log files, jobs per file.
struct CClusterSetup {
    char CtrlDir[512] = {};
    int32_t TimeOutSecs = 600;
    int32_t FilesPerMachine = 50;
    int32_t ArchiveLogFiles = 1;
    int32_t JobsPerFile = 1;
};
extern CClusterSetup gCClusterSetup;
