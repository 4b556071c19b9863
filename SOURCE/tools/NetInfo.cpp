// netinfo: opens a network without user interface (every table and the
// graphic file are read), prints the record count of every element type
// whose table is open, the objects of the types kept in the graphic file and
// the network's total record count of the types in memory, and closes the
// network again, which writes its graphic file back. A network whose main
// file <name>.ZLX is write-protected is opened read-only and left unchanged.
// A table whose file holds fewer records than its header counts is marked
// damaged in the list, as is a graphic or scenario file read only up to its
// damage, and the run ends with exit status 3. With
// /Picture=<file.png> the nodes and pipes are drawn on a headless window
// fitted to the network and saved as PNG before the network is closed; a
// picture that cannot be made ends the run with exit status 4. With /Calc
// the network is calculated after the counts: the old error files are
// removed, one steady-state calculation runs, its iteration count and the
// solver's messages are printed, and the node pressures and heads and the
// pipe flows and velocities are printed from the tables; closing the
// network writes them back. A failed calculation prints no results, keeps
// its solver log beside the network as BER_<name>.LOG and ends the run with
// exit status 5; a calculation that left nodes uncalculated (no connection
// to a fixed pressure, a drawing node without a pipe) or values unstored
// (too large for their column) lists them and ends with exit status 7. /PlotFields=<ID tag>:<field>,...
// (repeatable) sets the plot-field list of a type, the value texts drawn
// beside its objects, /Option=<variable>=<integer> (repeatable) sets an
// integer option variable by its name, and /WriteKonfig=<file> then writes
// the configuration file that carries those lists and options to the
// program (its user data's Config/ZOLVEX.INI); a list, option or file that
// cannot be set or written ends the run with exit status 6. /GeoCoords
// lists every node in geographic coordinates, converted from the network's
// coordinate system and back; a node that does not convert ends the run
// with exit status 8.
//
//     netinfo <directory> <name> [options]
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/LanguageDll.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/NetCalc.h"
#include "SOURCE/tools/NetCoords.h"
#include "SOURCE/tools/NetPicture.h"
#include "SOURCE/tools/NetPlotFields.h"
#include "platform/kit/KitError.h"
#include "platform/kit/Question.h"
#include "platform/os/CodePage.h"
#include "platform/os/Dirs.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>
#include <system_error>
#include <vector>

namespace {

void Usage()
{
    std::fprintf(stderr, "usage: netinfo <directory> <name> [/T=<trace level>] [/ThreadCount=<n>] "
                         "[/Picture=<file.png>] [/Calc] [/PlotFields=<ID tag>:<field>,...] "
                         "[/Option=<variable>=<integer>] [/WriteKonfig=<file>] [/GeoCoords]\n");
}

// Options start with "-", or with "/" when they name no existing path (a
// network directory may be given as an absolute path).
bool IsOption(const char* arg)
{
    std::error_code ec;
    return arg[0] == '-' || (arg[0] == '/' && !std::filesystem::exists(arg, ec));
}

// Messages and questions of a run without windows go to the terminal.
void ShowQuestionsOnTerminal()
{
    kit::SetQuestionLogSink([](std::string_view line) {
        std::fprintf(stderr, "%s\n", os::Cp1252ToUtf8(line).c_str());
    });
}

// A temporary directory of this run for the trace and log files.
bool SetUpTempDir()
{
    const auto dir = os::MakeUniqueTempDir(os::TempDir(), "netinfo");
    if (!dir)
        return false;
    gApplSetup.TEMPDir = *dir;
    return true;
}

// A file's name and size, or "none" when it is not there.
std::string FileText(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (path.empty() || ec)
        return "none";
    return os::Cp1252ToUtf8(path.filename().string()) + " (" + std::to_string(size) + " bytes)";
}

// Prints the counts; gives the number of damaged tables and files.
int PrintCounts(CNetzManager& netz)
{
    int damaged = 0;
    std::printf("network: %s%s\n", os::Cp1252ToUtf8(netz.NetName()).c_str(),
                netz.IsReadOnly() ? " (read-only)" : "");
    std::printf("medium: %c\n", netz.Medium() ? netz.Medium() : '?');
    std::printf("graphic file read: %s\n", FileText(netz.NetFilePath(GRAFFILEMNGR)).c_str());
    if (netz.mGrafReadDamaged) {
        std::printf("graphic file damaged: read only up to the damage\n");
        ++damaged;
    }
    if (netz.mScenesReadDamaged) {
        std::printf("scenario file damaged: read only up to the damage\n");
        ++damaged;
    }
    for (uint16_t i = 1; i <= netz.mMaxObj; ++i) {
        CKyxObjArr* mngr = netz.Obj(i);
        if (!netz.IsTableOpen(i)) {
            if (mngr && mngr->Desc() && mngr->DataInMem() && mngr->Count() > 0)
                std::printf("%-16s %10ld objects in the graphic file\n", mngr->Desc()->IDTag(), long(mngr->Count()));
            continue;
        }
        std::printf("%-16s %10ld records", mngr->Desc()->IDTag(), long(mngr->RecCount()));
        if (mngr->Desc()->HasObjects())
            std::printf(", %10ld objects%s", long(mngr->Count()), mngr->DataInMem() ? "" : " (not loaded)");
        if (const uint32_t missing = mngr->mDB->MissingRecs(); missing > 0) {
            std::printf(", damaged: %lu records missing", (unsigned long)missing);
            ++damaged;
        }
        std::printf("\n");
    }
    std::printf("TotalRecCount(1): %ld\n", long(netz.TotalRecCount(1)));
    return damaged;
}

// The picture's size in pixels.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

// The value of an option key=value of netinfo's own; empty when arg is
// another argument.
std::string_view ValueOption(const char* arg, std::string_view key)
{
    const std::string_view a = arg;
    if (a.size() > key.size() && strncasecmp(a.data(), key.data(), key.size()) == 0)
        return a.substr(key.size());
    return {};
}

// The file of the /Picture= option (netinfo's own, not passed on to the
// program's command line); empty when not given.
std::filesystem::path PictureOption(const char* arg)
{
    return std::filesystem::path(std::string(ValueOption(arg, "/Picture=")));
}

// netinfo's own option /Calc.
bool IsCalcOption(const char* arg)
{
    return strcasecmp(arg, "/Calc") == 0 || strcasecmp(arg, "-Calc") == 0;
}

// netinfo's own option /GeoCoords.
bool IsGeoCoordsOption(const char* arg)
{
    return strcasecmp(arg, "/GeoCoords") == 0 || strcasecmp(arg, "-GeoCoords") == 0;
}

} // namespace

int main(int argc, char** argv)
{
    InstallProgramHooks();
    ShowQuestionsOnTerminal();
    std::vector<const char*> positional;
    std::vector<const char*> options = {argv[0]};
    std::filesystem::path picture;
    bool calculate = false;
    bool geoCoords = false;
    std::vector<std::string_view> plotFields;
    std::vector<std::string_view> optionVars;
    std::filesystem::path konfig;
    for (int i = 1; i < argc; ++i) {
        if (IsCalcOption(argv[i]))
            calculate = true;
        else if (IsGeoCoordsOption(argv[i]))
            geoCoords = true;
        else if (std::string_view v = ValueOption(argv[i], "/PlotFields="); !v.empty())
            plotFields.push_back(v);
        else if (std::string_view o = ValueOption(argv[i], "/Option="); !o.empty())
            optionVars.push_back(o);
        else if (std::string_view k = ValueOption(argv[i], "/WriteKonfig="); !k.empty())
            konfig = std::string(k);
        else if (std::filesystem::path p = PictureOption(argv[i]); !p.empty())
            picture = p;
        else
            (IsOption(argv[i]) ? options : positional).push_back(argv[i]);
    }
    if (positional.size() != 2) {
        Usage();
        return 2;
    }
    if (SelectLanguageDll() != 0 || !SetUpTempDir())
        return 1;
    // A crash leaves its report in the trace file of the temporary
    // directory, which is then kept.
    xvt_errmsg_set_handler(XvtErrorHandler);
    if (!TopLevelExceptionFilter())
        std::fprintf(stderr, "netinfo: the crash handler can not be installed\n");
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(int(options.size()), options.data());
    gTraceLevel = gCmndLine->IntValue(CMDOPT_T);
    gBatchMode = 1;
    InitLogTypes();
    OpenTraceFile();
    StartGlobalThreaders();

    // The element types are the program's, catalogue tables included, so
    // the graphic file keeps the blocks the program writes for them.
    BuildTypeTableList();
    CElementMngr types{AllElementTypes{}};
    gElementMngr = &types;
    CMediaList media(nullptr, nullptr);
    gMediaList = &media;
    int result = 1;
    {
        CNetzManager netz;
        gNetzMngr = &netz;
        gApplState.InitFinished = 1;
        const std::filesystem::path dir = positional[0];
        if (netz.OpenNetwork(positional[1], dir, 0) == 0) {
            const int damaged = PrintCounts(netz);
            int plotFailed = 0;
            for (const std::string_view request : plotFields)
                plotFailed = plotFailed || SetPlotFields(netz, request) != 0;
            for (const std::string_view request : optionVars)
                plotFailed = plotFailed || SetOptionVariable(request) != 0;
            if (!plotFailed && !konfig.empty()) {
                plotFailed = WritePlotFieldKonfig(konfig) != 0;
                if (!plotFailed)
                    std::printf("configuration: %s written\n", FileText(konfig).c_str());
            }
            int pictureFailed = 0;
            if (!picture.empty()) {
                pictureFailed = DrawNetworkPicture(netz, picture, kPictureWidth, kPictureHeight) != 0;
                if (!pictureFailed)
                    std::printf("picture: %s (%d x %d pixels, nodes and pipes)\n", picture.filename().c_str(),
                                kPictureWidth, kPictureHeight);
            }
            const int coordsFailed = geoCoords && PrintGeoCoords(netz) != 0;
            const int calcResult = calculate ? RunNetCalculation(netz) : 0;
            const int readOnly = netz.IsReadOnly();
            const std::filesystem::path grafFile = netz.NetFilePath(GRAFFILEMNGR);
            netz.CloseNetwork();
            if (readOnly)
                std::printf("closed: read-only, no file written\n");
            else
                std::printf("closed: graphic file written: %s\n", FileText(grafFile).c_str());
            result = 0;
            if (damaged > 0) {
                std::fprintf(stderr, "netinfo: the network \"%s\" has %d damaged tables or files\n", positional[1],
                             damaged);
                result = 3;
            } else if (pictureFailed) {
                result = 4;
            } else if (calcResult == 1) {
                result = 5;
            } else if (plotFailed) {
                result = 6;
            } else if (calcResult == 2) {
                result = 7;
            } else if (coordsFailed) {
                result = 8;
            }
        } else {
            std::fprintf(stderr, "netinfo: the network \"%s\" in %s can not be opened\n", positional[1],
                         dir.c_str());
        }
        gApplState.InitFinished = 0;
        gNetzMngr = nullptr;
    }
    gMediaList = nullptr;
    gElementMngr = nullptr;
    DeleteTypeTableList();
    CloseTraceFile();
    std::error_code ec;
    std::filesystem::remove_all(gApplSetup.TEMPDir, ec);
    return result;
}
