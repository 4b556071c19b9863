// The newer storm-water model's input file as a whole: the text network
// that writes it, its option and report sections, where the storage
// section goes, the closing sections, and the two ways of writing it (the
// prepare step of a run, the menu export).
#include "SOURCE/extcalc/Swmm5Net.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CurveListDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/extcalc/EulerRain.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/os/IniFile.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

int gSwmm5SeriesInflows = 0;
int gSwmm5WritePolygons = 0;

namespace {

constexpr int kTxtCheckFailed = 2752;
constexpr int kTxtSaveTitle = 3091;
constexpr int kTxtSeriesInflows = 3570;
constexpr int kRunoffModelTextBase = 5589;

constexpr const char* kSwmm5InputFile = "ZolvSwmm.inp";

// The table begun last; [STORAGE] follows the outfalls (table 1).
int sLastBegunTable = -1;
// The path of the last menu export, kept while the program runs.
std::filesystem::path sLastSwmm5Path;

// "00:mm:ss" of a step in seconds.
std::string Swmm5Step(double Seconds)
{
    const double limit = double(kMaxTimePart);
    const double s = std::isfinite(Seconds) ? std::fmin(std::fmax(Seconds, 0.0), limit) : 0.0;
    const int minutes = int(s / 60);
    char text[64];
    std::snprintf(text, sizeof text, "00:%02d:%02d", minutes, int(s - 60.0 * minutes));
    return text;
}

std::string Swmm5Clock(const CTTime& Time)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", Time.mHour, Time.mMinute, Time.mSecond);
    return text;
}

std::string Swmm5Date(const CTTime& Time)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", Time.mMonth + 1, Time.mDay, Time.mYear + 1900);
    return text;
}

// The simulation's start and end as the user's clock shows them: the
// start (SETIMEDATE at ZEITVON) and BERZEIT minutes later.
void Swmm5Period(const GenFileParams& Gen, CTTime& Start, CTTime& End)
{
    Start.ParseHHMM(Gen.SETIMEDATE, Gen.ZEITVON);
    Start.NormalizeClock();
    const double limit = double(kMaxTimePart);
    const double total = std::isfinite(Gen.BERZEIT) ? std::fmin(std::fmax(double(Gen.BERZEIT), -limit), limit) : 0.0;
    const int32_t hours = int32_t(std::trunc(total / 60));
    const int32_t minutes = int32_t(std::trunc(total - 60.0 * hours));
    CTTime offset;
    offset.SetRel(0, hours, minutes, 0);
    CTTimeSum(&End, Start, offset);
    Start.UtcToLocal();
    End.UtcToLocal();
}

void Swmm5Banner(std::FILE* File)
{
    char today[256] = {};
    GetLocalDateStr(today);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[32];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    std::fprintf(File, "; ***\n; *** File created by ZOLVEX %-12s %-12s\n; *** %-12s %-12s\n; ***\n\n", gVersionText,
                 gBuildDateText, today, clock);
}

void Swmm5Times(std::FILE* File, const GenFileParams& Gen)
{
    CTTime start, end;
    Swmm5Period(Gen, start, end);
    if (start.IsAbsolute()) {
        std::fprintf(File, " START_DATE           \t%s\n", Swmm5Date(start).c_str());
        // A run that goes on past midnight ends on a later day.
        std::fprintf(File, " END_DATE             \t%s\n", Swmm5Date(end.IsAbsolute() ? end : start).c_str());
        std::fprintf(File, " REPORT_START_DATE    \t%s\n", Swmm5Date(start).c_str());
    }
    std::fprintf(File, " START_TIME           \t%s\n", Swmm5Clock(start).c_str());
    std::fprintf(File, " REPORT_START_TIME    \t%s\n", Swmm5Clock(start).c_str());
    std::fprintf(File, " END_TIME             \t%s\n", Swmm5Clock(end).c_str());
}

// The routing step as a clock value; one with a fraction of a second,
// which the clock form would cut (to 0 below a second), in seconds with
// decimals, which the engine reads as well.
std::string Swmm5RoutingStep(double Seconds)
{
    if (!std::isfinite(Seconds) || Seconds <= 0 || Seconds == std::trunc(Seconds))
        return Swmm5Step(Seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", Seconds);
    return text;
}

void Swmm5Steps(std::FILE* File, const GenFileParams& Gen)
{
    std::fprintf(File, " ROUTING_STEP         \t%s\n", Swmm5RoutingStep(Gen.DELTAT).c_str());
    if (Gen.SWMSTPRPRT != 0)
        std::fprintf(File, " REPORT_STEP          \t%s\n", Swmm5Step(Gen.SWMSTPRPRT).c_str());
    if (Gen.SWMSTPWET != 0) {
        std::fprintf(File, " WET_STEP             \t%s\n", Swmm5Step(Gen.SWMSTPWET).c_str());
        std::fprintf(File, " DRY_STEP             \t%s\n", Swmm5Step(Gen.SWMSTPWET).c_str());
    }
    std::fprintf(File, " LENGTHENING_STEP     \t%d\n", int(Gen.SWMMLENSTP));
    std::fprintf(File, " VARIABLE_STEP        \t%f\n", double(Gen.SWMVARLEN));
    std::fputs(" INERTIAL_DAMPING     \tPARTIAL\n NORMAL_FLOW_LIMITED  \tSLOPE\n", File);
    std::fprintf(File, " MIN_SURFAREA         \t%.3f\n", double(Gen.AMEN));
}

// The engine the program starts may write its report's summary tables as
// ";" separated columns (option USE_CSV_FORMAT), which the public engine
// refuses (error 205) and the report reader does not need: the option is
// written only when ZOLVEX.INI says that the configured engine
// understands it ([SWMM] CsvReport=YES).
bool EngineWritesCsvReport()
{
    os::IniFile ini;
    return ini.Load(ZolvexIniPath()) && strcasecmp(ini.ReadString("SWMM", "CsvReport", "NO").c_str(), "YES") == 0;
}

bool HasSwmm5DrainAreas()
{
    CKyxObjArr* areas = gNetzMngr ? gNetzMngr->Obj(FLAMNGR) : nullptr;
    for (int32_t n = 1; areas && n <= areas->Count(); ++n)
        if (CCoreGraficObj* a = areas->GetObj(n); a && !a->IsDeleted() && !a->IsStateHidden())
            return true;
    return false;
}

} // namespace

int WriteSWMM5Options(std::FILE* File)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!File || !gen)
        return -1;
    Swmm5Banner(File);
    std::fputs("[OPTIONS]\n", File);
    if (EngineWritesCsvReport())
        std::fputs(" USE_CSV_FORMAT       \tYES\n", File);
    std::fprintf(File, " FLOW_UNITS           \t%s\n", gen->USELPERSEC ? "LPS" : "CMS");
    std::fprintf(File, " FLOW_ROUTING         \t%s\n", "DYNWAVE");
    std::fprintf(File, " ALLOW_PONDING        \t%s\n", gen->SWMPONDING ? "YES" : "NO");
    std::fprintf(File, " DRY_DAYS             \t%f\n", double(gen->SWMDRYDAYS));
    if (gen->SWMRUNOFF != 0)
        std::fprintf(File, " RUNOFF_MODEL         \t%s\n", GetStr1(kRunoffModelTextBase + gen->SWMRUNOFF));
    std::fputs(" SKIP_STEADY_STATE    \tNO\n", File);
    Swmm5Times(File, *gen);
    Swmm5Steps(File, *gen);
    std::fprintf(File, " IGNORE_RAINFALL      \t%s\n", gSwmm5SeriesInflows == 1 || gen->SWMIGNRAIN ? "YES" : "NO");
    std::fputs("\n[REPORT]\n INPUT                \tYES\n CONTROLS             \tNO\n NODE                 \tALL\n"
               " LINK                 \tALL\n SUBCATCHMENTS        \tALL\n\n\n",
               File);
    return std::ferror(File) ? -1 : 0;
}

CSWMM5NetWork::CSWMM5NetWork()
    : CTEXTNetWork(KeepTableOrder | CheckImportFieldsMustExist | CloseTablesAfterWrite | ReplaceBlanksInIDs)
{
    SetTextLayout(2);
    SetRowDelimiter("\t");
    SetDecimalSeparator(".");
    SetStringDelimiter("");
}

CSWMM5NetWork::~CSWMM5NetWork() = default;

int CSWMM5NetWork::BeginWrite()
{
    return WriteSWMM5Options(File());
}

int CSWMM5NetWork::BeginTable(int I)
{
    // The outfalls (table 1) are done once a later table begins.
    if (sLastBegunTable == 1 && I > 1 && !mStorageWritten && File()) {
        mStorageWritten = 1;
        if (WriteSWMM5Storage(File()) != 0)
            return -1;
    }
    sLastBegunTable = I;
    return CTEXTNetWork::BeginTable(I);
}

int CSWMM5NetWork::WriteClosingSections()
{
    std::FILE* file = File();
    if (!file)
        return -1;
    MarkSWMMNodes();
    if (WriteSWMM5Inflows(file) != 0)
        return -1;
    if (gSwmm5WritePolygons && WriteSWMM5Polygons(file) != 0)
        return -1;
    // Catalogues that cannot be opened hold no curve of this network.
    (void)ExportSwmmCurves(file, RowDelimiter().c_str());
    // The drain areas take their rain from these gauges: without them the
    // file is of no use.
    if (WriteEulerRainSections(file, gSwmm5SeriesInflows) != 0 && HasSwmm5DrainAreas()) {
        TraceMsg(0, "CSWMM5NetWork: the design rains of the drain areas could not be written\n");
        return -1;
    }
    return 0;
}

int CSWMM5NetWork::Close()
{
    if (!File())
        return CTEXTNetWork::Close();
    if (WriteClosingSections() != 0) {
        (void)CTEXTNetWork::Close();
        return -1;
    }
    return CTEXTNetWork::Close();
}

int ExportSWMM5(const char* Dir, const char* FileName)
{
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen || !FileName || !*FileName)
        return -1;
    // The runoff is computed with the design rain: a network whose
    // parameters were read without one loads it now.
    const bool rainLoaded = gen->USEULER && gen->EulerInterval != 0;
    gen->USEULER = 1;
    if (!rainLoaded && gen->EULERNAME[0])
        (void)LoadEulerRain(*gen);
    if (CheckSWMMNetwork() != 1) {
        // The check has filled derived values into the element tables.
        UpdateAllEdiWins(0);
        const int answer = Ask4Dlog(gButtonTexts.Cancel, gButtonTexts.Continue, nullptr, nullptr, "%s",
                                    GetStr1(kTxtCheckFailed));
        if (answer != 1) {
            (void)ShowSWMMCheckFindings();
            return -1;
        }
    }
    std::unique_ptr<CSWMM5NetWork> net = BuildSWMM5Network();
    if (!net)
        return -1;
    std::error_code ec;
    if (!Dir || !std::filesystem::is_directory(Dir, ec)) {
        AssertFailed("Invalid Directory!", __FILE__, __LINE__);
        return -1;
    }
    (void)PrepareMngr(ABNMNGR, 0, 0, 0, nullptr);
    net->SetDir(Dir);
    net->SetFileName(FileName);
    std::unique_ptr<CZLIMEXNetWork> own = BuildZLIMEXObj(UseCurrentNetwork);
    if (!own)
        return -1;
    (void)StatusWinText(0, 0, "%s", "SWMM 5");
    const int transferred = net->Transfer(own.get());
    net.reset();
    own.reset();
    CloseStatusWinIfTemp();
    if (transferred != 0) {
        char message[256];
        MessageDlog("%s", GetImexErrorMessage(transferred, message));
    }
    return transferred;
}

int PrepareSWMM5Input()
{
    gSwmm5SeriesInflows = 0;
    // A copy: the data check takes the directories anew.
    const std::string dir = SwmmWorkDir().string();
    return ExportSWMM5(dir.c_str(), kSwmm5InputFile);
}

int ExportSWMM5Dlog()
{
    if (!gNetzMngr)
        return -1;
    std::error_code ec;
    const std::filesystem::path last = sLastSwmm5Path.parent_path();
    const bool valid = !last.empty() && std::filesystem::is_directory(last, ec);
    char path[1024] = {};
    std::snprintf(path, sizeof path, "%s",
                  ((valid ? last : std::filesystem::path(gNetzMngr->NetDir())) / gNetzMngr->NetName()).c_str());
    char title[256] = "SWMM 5";
    if (ResStrExists(kTxtSaveTitle))
        std::snprintf(title, sizeof title, GetStr1(kTxtSaveTitle), "SWMM 5");
    if (const int answer = AskFileSaveForPath(path, "INP", title); answer != 0)
        return answer;
    const std::filesystem::path chosen(path);
    sLastSwmm5Path = chosen;
    gSwmm5SeriesInflows = AskYesNoTxt(kTxtSeriesInflows) == 1 ? 1 : 0;
    const int savedPolygons = gSwmm5WritePolygons;
    gSwmm5WritePolygons = 1;
    const int result = ExportSWMM5(chosen.parent_path().c_str(), chosen.filename().c_str());
    gSwmm5WritePolygons = savedPolygons;
    return result;
}
