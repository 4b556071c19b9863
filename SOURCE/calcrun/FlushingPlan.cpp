// The flushing plan's medium entry and hooks: the pipe list written for
// the optimiser, the optimiser's start by argument vector (no shell ever
// sees the paths) with the child watched by the end of the calculation,
// and the flushing frequencies read back into the pipe table.
#include "SOURCE/calcrun/FlushingPlan.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kTxtMenuEntry = 20470;
// Field-map entries of the pipe's identifier, diameter and flow velocity.
constexpr int kMapZolvexId = 22;
constexpr int kMapDiameter = 37;
constexpr int kMapVelocity = 48;
constexpr int kOutLineSize = 512;
constexpr int kOutIdField = 0;
constexpr int kOutFrequencyField = 5;

CKyxObjArr* Pipes()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(LEIMNGR) : nullptr;
}

CFldRef MapRef(CKyxObjArr& pipes, int entry)
{
    CFldMap* map = pipes.FldMap();
    return map ? (*map)[entry] : CFldRef();
}

// The pipe's line of the input file: the identifier, quoted when it holds
// the separator, a quote or blanks at its ends, then four numbers.
std::string PipeLine(CGraficObjwDB& pipe, CFldRef& id, CFldRef& dm, CFldRef& turbidity, CFldRef& manganese,
                     CFldRef& velocity)
{
    char text[256] = {};
    pipe.GetStr(id, text);
    TrimBlanks(text);
    std::string line;
    (void)PutLineFieldQ(line, text, 0, 0, ";");
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, ";%f;%f;%f;%f\n", pipe.dGetFld(dm), pipe.dGetFld(turbidity),
                  pipe.dGetFld(manganese), pipe.dGetFld(velocity));
    return line + numbers;
}

std::string InputText(CKyxObjArr& pipes)
{
    CFldRef id = MapRef(pipes, kMapZolvexId);
    CFldRef dm = MapRef(pipes, kMapDiameter);
    CFldRef velocity = MapRef(pipes, kMapVelocity);
    CFldRef turbidity("FLSHTRUEB");
    CFldRef manganese("FLSHMANGAN");
    std::string text;
    for (int32_t i = 1; i <= pipes.Count(); ++i) {
        auto* pipe = dynamic_cast<CGraficObjwDB*>(pipes.GetObj(i));
        if (pipe && !pipe->IsDeleted() && !pipe->IsStateHidden())
            text += PipeLine(*pipe, id, dm, turbidity, manganese, velocity);
    }
    return text;
}

// Field 6 as a number: a decimal comma reads as a point, and the whole
// field must be the number.
bool ParseFrequency(const char* line, double* value)
{
    char field[kOutLineSize] = {};
    GetLineField(line, field, sizeof field, kOutFrequencyField, 0, 0, ";");
    std::string text = field;
    for (char& c : text)
        if (c == ',')
            c = '.';
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [ptr, ec] = std::from_chars(begin, end, *value);
    return ec == std::errc() && ptr == end;
}

// The pipe that field 1 of the line names; null for anything else.
CGraficObjwDB* NamedPipe(const char* line)
{
    char id[kOutLineSize] = {};
    GetLineField(line, id, sizeof id, kOutIdField, 0, 0, ";");
    CGraficObjwDB* obj = id[0] ? FindObjByZOLVEXID(id) : nullptr;
    return obj && obj->MngrIndex() == LEIMNGR ? obj : nullptr;
}

struct ReadCounts {
    int32_t written = 0;
    int32_t notNumbers = 0;
    bool writeFailed = false;
};

void ReadOutputLines(std::FILE* in, ReadCounts& counts)
{
    CFldRef frequency("FLSHFREQ");
    char line[kOutLineSize];
    while (std::fgets(line, sizeof line, in)) {
        CGraficObjwDB* pipe = NamedPipe(line);
        if (!pipe)
            continue;
        double value = 0;
        if (!ParseFrequency(line, &value)) {
            ++counts.notNumbers;
            continue;
        }
        (void)pipe->SetDouble(frequency, value);
        if (pipe->FlushRec() != 0) {
            counts.writeFailed = true;
            return;
        }
        ++counts.written;
    }
}

void TraceArgv(const std::vector<std::string>& argv)
{
    std::string text;
    for (const std::string& arg : argv)
        text += " \"" + arg + "\"";
    TraceMsg(0, "StartZirwana: the optimiser starts with the arguments%s\n", text.c_str());
}

} // namespace

const MediumDef& ZirwanaMediumDef()
{
    static const MediumDef def = [] {
        MediumDef d;
        d.TextNo = kTxtMenuEntry;
        d.Medium = 'W';
        std::snprintf(d.Key, sizeof d.Key, "%s", "ZIRWANA");
        d.WriteInput = WriteZirwanaInput;
        d.Run = StartZirwana;
        d.ReadResults = ReadZirwanaResults;
        d.Flags = MEDIUMFLAG_SKIPNODEPASS;
        return d;
    }();
    return def;
}

std::optional<std::filesystem::path> FindZirwanaDir()
{
    std::optional<std::filesystem::path> dir = os::FindFileNoCase(gApplSetup.ZOLVEXDir, kZirwanaDir);
    std::error_code ec;
    if (dir && !std::filesystem::is_directory(*dir, ec))
        return std::nullopt;
    return dir;
}

int ZirwanaDirMissing()
{
    return FindZirwanaDir() ? 0 : 1;
}

int RunFlushingPlan()
{
    SetMediumOverride(&ZirwanaMediumDef());
    const int result = CalcNetwork();
    if (result != 0)
        SetMediumOverride(nullptr);
    return result;
}

int32_t WriteZirwanaInput()
{
    const std::filesystem::path file = CalcTempFile(kZirwanaInFile);
    CKyxObjArr* pipes = Pipes();
    const std::string text = pipes ? InputText(*pipes) : std::string();
    if (!pipes || os::WriteFileAtomic(file, text) != 0) {
        ReportFileError(nullptr, file.c_str());
        return 1;
    }
    return 0;
}

int32_t StartZirwana()
{
    const std::optional<std::filesystem::path> dir = FindZirwanaDir();
    if (!dir) {
        // The directory look-up tells the user which directory is missing.
        std::filesystem::path missing;
        (void)MakeSubDir(gApplSetup.ZOLVEXDir, kZirwanaDir, &missing, 0, 0);
        return -1;
    }
    // An output left by an earlier run must not pass for this run's.
    std::error_code ec;
    std::filesystem::remove(CalcTempFile(kZirwanaOutFile), ec);
    const std::filesystem::path script = os::FindFileNoCase(*dir, kZirwanaScript).value_or(*dir / kZirwanaScript);
    const std::vector<std::string> argv = {script.string(), gOptnTool.SpuelBasisDatenPath,
                                           CalcTempFile(kZirwanaInFile).string(),
                                           (CalcTempDir() / kZirwanaOutFile).string(),
                                           CalcTempFile(kCalcMemFile).string()};
    TraceArgv(argv);
    std::string error;
    const int pid = os::StartProcess(argv, {}, &error);
    if (pid <= 0) {
        TraceMsg(0, "StartZirwana: the optimiser cannot be started: %s\n", error.c_str());
        return 1;
    }
    WatchCalcProgram(pid);
    return 0;
}

int32_t ReadZirwanaResults()
{
    if (GetCalcErrFileState() == 1) {
        TraceMsg(0, "ReadZirwanaResults: the optimiser's run failed; no pipe is changed\n");
        return 1;
    }
    const std::filesystem::path file = CalcTempFile(kZirwanaOutFile);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "r"), std::fclose);
    if (!in) {
        ReportFileError(nullptr, file.c_str());
        return 1;
    }
    ReadCounts counts;
    ReadOutputLines(in.get(), counts);
    TraceMsg(0, "ReadZirwanaResults: %d flushing frequencies written, %d lines without a number in field 6\n",
             int(counts.written), int(counts.notNumbers));
    if (counts.writeFailed) {
        ReportReadWriteError(Pipes() && Pipes()->DB() ? Pipes()->DB()->Path() : file.c_str());
        return 1;
    }
    return 0;
}
