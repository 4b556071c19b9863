// Error texts of the runs and the built-in exchanges.
#include "SOURCE/imex/ImexRunTexts.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/extcalc/MeroxaRun.h"
#include "SOURCE/extcalc/QzvPrepare.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/MapInfoExchange.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/imex/ShapeExport.h"

#include <array>
#include <cstdio>
#include <strings.h>

namespace {

constexpr int kTxtImexErrorBase = 10000;
constexpr int kTxtExportWord = 2402;
constexpr int kTxtImexError = 2403;
constexpr int kTxtUnknownImexError = 2802;
constexpr int kTxtMenuAction = 3412;

// One built-in exchange: which actions it has. The SDF and CSV entries run
// the built-in SDF exchange, "$ArcView", "$MapInfo" and "$EpaNet" their
// exports, "$MEROXA" the transient gas preparation; the actions of the
// other formats report that they are not available and fail.
struct BuiltinEntry {
    const char* Name;
    bool Import;
    bool Export;
    bool Outside;
    int Command;   // the menu command of that format; 0 for none
    int SdfExport; // 0 none, 1 the SDF export, 2 the CSV export
};

constexpr int kSdfExport = 1;
constexpr int kCsvExport = 2;

constexpr std::array<BuiltinEntry, 8> kBuiltins = {{
    {"$ArcView", false, true, false, 20308, 0},
    {"$MapInfo", false, true, false, 20306, 0},
    {"$EpaNet", false, true, false, 20307, 0},
    {"$ZolvexSDF", true, true, false, 20309, kSdfExport},
    {"$ZolvexCSV", true, true, false, 20309, kCsvExport},
    {"$QZVWin", false, false, true, 0, 0},
    {"$MEROXA", false, false, true, 0, 0},
    {"$SWMM", false, false, true, 20431, 0},
}};

const BuiltinEntry* FindBuiltin(const char* Name)
{
    for (const BuiltinEntry& e : kBuiltins)
        if (Name && strcasecmp(e.Name, Name) == 0)
            return &e;
    return nullptr;
}

// An action whose format is not built: the user is told, the run fails.
int RunNotBuiltAction(const BuiltinEntry& E, const char* What)
{
    TraceMsg(0, "BuiltinImex: the %s of \"%s\" is not available yet\n", What, E.Name);
    NotAvailableNote(E.Name, E.Command);
    return IMEX_NOT_AVAILABLE;
}

// The export action of a built-in exchange whose format is built, or null.
using BuiltinAction = int (*)();
BuiltinAction BuiltExportAction(const BuiltinEntry& E)
{
    if (strcasecmp(E.Name, "$ArcView") == 0)
        return ExportShapefiles;
    if (strcasecmp(E.Name, "$EpaNet") == 0)
        return ExportEPANETCmd;
    if (strcasecmp(E.Name, "$MapInfo") == 0)
        return MapInfoExport;
    return nullptr;
}

// The outside-program action of a built-in exchange whose program is
// built, or null: the program's prepare hook, which writes its input and
// starts nothing.
BuiltinAction BuiltOutsideAction(const BuiltinEntry& E)
{
    if (strcasecmp(E.Name, "$QZVWin") == 0)
        return QzvPrepareCalc;
    if (strcasecmp(E.Name, "$SWMM") == 0)
        return PrepareSWMMRun;
    if (strcasecmp(E.Name, "$MEROXA") == 0)
        return MEROXAPrepare;
    return nullptr;
}

} // namespace

int RunBuiltinSdf(int IsImport, int Delimited)
{
    const IMEXRunOptions saved = gIMEXRunOptions;
    gIMEXRunOptions.Reset();
    if (IsImport) {
        gIMEXRunOptions.Set(SDF_DRAWING_OBJS_AT, 1);
        gIMEXRunOptions.Set(SDF_TABLE_TYPES_AT, 1);
    } else {
        gIMEXRunOptions.Set(SDF_DELIMITED_AT, Delimited ? 1 : 0);
    }
    const int result = RunImexFromMenu(-1, IsImport, nullptr);
    gIMEXRunOptions = saved;
    return result;
}

char* GetImexErrorText(int Code, char* Text)
{
    Text[0] = 0;
    if (Code < 0)
        std::snprintf(Text, 256, "Unkown Imex Error");
    else
        LoadResString(kTxtImexErrorBase + Code, Text, 256);
    return Text;
}

char* GetImexErrorMessage(int Code, char* Out)
{
    char text[256];
    if (Code < 0)
        std::snprintf(Out, 256, GetStr1(kTxtUnknownImexError), Code);
    else
        std::snprintf(Out, 256, GetStr1(kTxtImexError), Code, GetImexErrorText(Code, text));
    return Out;
}

int ShowImexError(int Code, int* GoOn)
{
    char message[256];
    GetImexErrorMessage(Code, message);
    if (Ask4Dlog(gButtonTexts.Cancel, gButtonTexts.Continue, nullptr, nullptr, "%s", message) != 1)
        return 0;
    if (GoOn)
        *GoOn = 1;
    return 1;
}

void ReportExportWriteError(const char* Path)
{
    ReportFileErrorLog(GetStr2(kTxtExportWord), Path);
}

int BuiltinImex(const char* Name, int IsImport, int QueryOnly)
{
    const BuiltinEntry* e = FindBuiltin(Name);
    if (!e)
        return 0;
    if (QueryOnly)
        return (IsImport ? e->Import : (e->Export || e->Outside)) ? 1 : 0;
    if (IsImport && e->Import && e->SdfExport)
        return RunBuiltinSdf(1, 0);
    if (IsImport)
        return e->Import ? RunNotBuiltAction(*e, "import") : -1;
    if (e->SdfExport)
        return RunBuiltinSdf(0, e->SdfExport == kCsvExport);
    if (e->Export) {
        if (const BuiltinAction action = BuiltExportAction(*e))
            return action();
        return RunNotBuiltAction(*e, "export");
    }
    if (!e->Outside)
        return -1;
    if (const BuiltinAction action = BuiltOutsideAction(*e))
        return action();
    return RunNotBuiltAction(*e, "outside-program run");
}

std::string MenuCommandName(int Command)
{
    std::string name = GetStr2(Command);
    for (size_t at; (at = name.find("...")) != std::string::npos;)
        name.erase(at, 3);
    std::erase(name, '~');
    return name;
}

std::string MenuActionText(int Command)
{
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kTxtMenuAction), MenuCommandName(Command).c_str());
    return text;
}

void LogMenuAction(int Command)
{
    if (gRunProtocol)
        WriteRunProtocol(MenuActionText(Command).c_str());
}
