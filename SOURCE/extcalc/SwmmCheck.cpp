// The data check of a storm-water network before an input file is
// written: hard conditions of the general parameters stop it at once;
// then every node, pipe, pump and weir is checked, each finding a line of
// ZolvSwmm.Err, and the derived cross-section and height values are
// filled in on the way.
#include "SOURCE/extcalc/SwmmCheck.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmElements.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <system_error>

namespace {

constexpr int kTxtHeading = 2861;
constexpr int kTxtNoPerSecond = 1989;
constexpr int kTxtNoRoughness = 2974;
constexpr int kTxtNoDesignRain = 1995;
constexpr int kTxtStorageWithTanks = 1990;
constexpr int kTxtGroundNotAboveInvert = 2750;
constexpr int kTxtOutfallLinks = 2947;
constexpr int kTxtNoOutfall = 2751;
constexpr int kTxtSwmm5Inflow = 8015;
constexpr int kTxtCrownAboveGround = 3388;
constexpr int kTxtWeirBelowEnd = 3442;

// The outfall flag of a node's calculation flag word.
constexpr uint32_t kOutfallFlag = KNOSTATE_FLOWUNKNOWN;
// The crown of a pipe may lie this far (m) above the ground.
constexpr double kCrownTolerance = 0.01;

// The findings file of one check: its lines and the errors counted.
struct SwmmFindings {
    std::FILE* file = nullptr;
    int errors = 0;
    // A derived value could not be written into its table.
    bool writeFailed = false;

    // One finding: text TextNo used as format, then a new line.
    void Add(int TextNo, ...)
    {
        std::va_list args;
        va_start(args, TextNo);
        std::vfprintf(file, GetStr1(TextNo), args);
        va_end(args);
        std::fputc('\n', file);
        ++errors;
    }
    void Count(int Written) { errors += Written; }
};

double SwmmNum(CGraficObjwDB& Obj, const char* Field)
{
    return epa::Num(Obj, Field);
}

// A derived value into the object's record, written to its table.
void SetSwmmNum(SwmmFindings& F, CGraficObjwDB& Obj, const char* Field, double Value)
{
    if (!epa::HasColumn(Obj, Field))
        return;
    CFldRef ref(Field, Obj.DB());
    (void)Obj.SetDouble(ref, Value);
    if (Obj.FlushRec() != 0) {
        TraceMsg(0, "CheckSWMMNetwork: %s of %s %ld cannot be written\n", Field, Obj.TypeName(), long(Obj.ArrNo()));
        if (!F.writeFailed)
            ReportFileErrorLog(nullptr, Obj.DB()->Path());
        F.writeFailed = true;
    }
}

// The column's title in the element table, its name when it has none.
std::string SwmmColumnTitle(CGraficObjwDB& Obj, const char* Field)
{
    OneObjFld desc;
    CKyxDbObj* db = Obj.DB();
    const int16_t no = db ? db->FldNo(Field) : int16_t(0);
    if (no <= 0 || db->FillFldDesc(no, &desc) != 0)
        return Field;
    const std::string title(desc.Text, strnlen(desc.Text, sizeof desc.Text));
    return title.empty() ? std::string(Field) : title;
}

int CheckNonPositive(SwmmFindings& F, CGraficObjwDB& Obj, const char* Field)
{
    CFldRef ref(Field, Obj.DB());
    const int written = ReportNonPositiveFld(F.file, Obj, ref, 0);
    F.Count(written);
    return written;
}

// A link's end node when that end is linked to a node, else null.
CGraficObjwDB* LinkedEnd(CStrObj& Link, bool Start)
{
    const CKnoLink& end = Start ? Link.mStart : Link.mEnd;
    auto* node = dynamic_cast<CGraficObjwDB*>(Start ? Link.StartKno() : Link.EndKno());
    return end.IsLinked() && node && node->ArrNo() > 0 ? node : nullptr;
}

bool IsBlank(const char* Text)
{
    for (; *Text; ++Text)
        if (*Text != ' ')
            return false;
    return true;
}

// A design rain is needed: always with the older model; with the newer
// one when a drain area has no rain gauge of its own.
bool NeedsDesignRain(bool Swmm5)
{
    bool needed = !Swmm5;
    ForSwmmObjs(FLAMNGR, [&](CGraficObjwDB& area) { needed = needed || epa::Text(area, "CLIENTID").empty(); });
    return needed;
}

bool SomePipeWithoutRoughness()
{
    bool found = false;
    ForSwmmObjs(LEIMNGR, [&](CGraficObjwDB& pipe) { found = found || SwmmNum(pipe, "RAU") == 0; });
    return found;
}

// The conditions that end the check at once, each with its message.
bool HardConditionsHold(SwmmFindings& F, const GenFileParams& Gen)
{
    if (Gen.USELPERSEC == 0) {
        MessageDlogTxt(kTxtNoPerSecond);
        std::fprintf(F.file, "%s\n", GetStr1(kTxtNoPerSecond));
        return false;
    }
    if (int(Gen.SWMSTPRPRT) % 60 != 0) {
        MessageDlog("Ausgabezeitschritt (%f) nicht durch 60 teilbar.", double(Gen.SWMSTPRPRT));
        return false;
    }
    if (!(Gen.RAU > 0) && SomePipeWithoutRoughness()) {
        MessageDlogTxt(kTxtNoRoughness);
        return false;
    }
    if (IsBlank(Gen.EULERNAME) && NeedsDesignRain(Gen.USESWMM5 != 0)) {
        MessageDlogTxt(kTxtNoDesignRain);
        return false;
    }
    return true;
}

struct NodePass {
    bool hasOutfall = false;
    int inflowNodes = 0;
};

void CheckSwmmNode(SwmmFindings& F, CGraficObjwDB& Obj, NodePass& Pass)
{
    if (CheckNonPositive(F, Obj, "GEOH") == 0)
        (void)CheckNonPositive(F, Obj, "INVERT");
    const char* type = Obj.TypeName();
    const long no = long(Obj.ArrNo());
    auto* node = dynamic_cast<CKnoObj*>(&Obj);
    if (node && SwmmNum(Obj, "ASTORE") != 0 && node->CountConnectedObjs(0, 0, 0, 0, 1, 0, 1, 0, 0, 0) > 0)
        F.Add(kTxtStorageWithTanks, type, no);
    if (!(SwmmNum(Obj, "GEOH") > SwmmNum(Obj, "INVERT")))
        F.Add(kTxtGroundNotAboveInvert, type, no);
    if (node && node->HasState(kOutfallFlag)) {
        Pass.hasOutfall = true;
        if (node->CountConnectedObjs(0, 1, 0, 0, 0, 0, 1, 0, 0, 0) > 1) {
            char name[256] = {};
            F.Add(kTxtOutfallLinks, type, no, Obj.GetName(name));
        }
    }
    if (SwmmNum(Obj, "ZUFLUSS") > 0)
        ++Pass.inflowNodes;
}

// The relative height of one pipe end from its absolute height, and the
// crown of that end against the ground of its node.
void CheckPipeEnd(SwmmFindings& F, CGraficObjwDB& Pipe, CGraficObjwDB& Node, const char* Absolute,
                  const char* Relative)
{
    const double z = SwmmNum(Pipe, Absolute);
    const double invert = SwmmNum(Node, "INVERT");
    if (z != 0)
        SetSwmmNum(F, Pipe, Relative, z - invert);
    else if (SwmmNum(Pipe, Relative) < 0)
        SetSwmmNum(F, Pipe, Relative, 0);
    const double height = SwmmNum(Pipe, "HOEHE");
    const double ground = SwmmNum(Node, "GEOH");
    if (z + height / 1000 > ground + kCrownTolerance) {
        F.Add(kTxtCrownAboveGround, Pipe.TypeName(), long(Pipe.ArrNo()), invert,
              SwmmColumnTitle(Pipe, Relative).c_str(), z - invert, height, ground);
    }
}

void CheckSwmmPipe(SwmmFindings& F, CGraficObjwDB& Pipe)
{
    (void)CheckNonPositive(F, Pipe, "RORL");
    const int profile = int(SwmmNum(Pipe, "NKLASS"));
    if (profile >= 1 && profile <= 12) {
        if (profile != 8)
            (void)CheckNonPositive(F, Pipe, "HOEHE");
        if (profile != 8 && profile != 1)
            (void)CheckNonPositive(F, Pipe, "BREITE");
        if (profile >= 3 && profile <= 5) {
            if (SwmmNum(Pipe, "AFULL") == 0)
                SetSwmmNum(F, Pipe, "AFULL", SwmmNum(Pipe, "HOEHE") / 1000 * (SwmmNum(Pipe, "BREITE") / 1000));
            (void)CheckNonPositive(F, Pipe, "AFULL");
        }
    }
    auto* link = dynamic_cast<CStrObj*>(&Pipe);
    CGraficObjwDB* start = link ? LinkedEnd(*link, true) : nullptr;
    CGraficObjwDB* end = link ? LinkedEnd(*link, false) : nullptr;
    if (!start || !end)
        return;
    CheckPipeEnd(F, Pipe, *start, "ZPANF", "HRELANF");
    CheckPipeEnd(F, Pipe, *end, "ZPEND", "HRELEND");
}

void CheckSwmmWeir(SwmmFindings& F, CGraficObjwDB& Weir)
{
    auto* link = dynamic_cast<CStrObj*>(&Weir);
    CGraficObjwDB* start = link ? LinkedEnd(*link, true) : nullptr;
    CGraficObjwDB* end = link ? LinkedEnd(*link, false) : nullptr;
    const double height = SwmmNum(Weir, "HEIGHT");
    if (start && end) {
        const double from = SwmmNum(*start, "INVERT");
        const double to = SwmmNum(*end, "INVERT");
        if (from + height < to)
            F.Add(kTxtWeirBelowEnd, Weir.TypeName(), long(Weir.ArrNo()), from, height, from + height, to);
    }
    if (SwmmNum(Weir, "HOPEN") == 0)
        SetSwmmNum(F, Weir, "HOPEN", SwmmNum(Weir, "TOP") - height);
}

void CheckSwmmElements(SwmmFindings& F, bool Swmm5)
{
    NodePass nodes;
    ForSwmmObjs(KNOMNGR, [&](CGraficObjwDB& node) { CheckSwmmNode(F, node, nodes); });
    if (!nodes.hasOutfall)
        F.Add(kTxtNoOutfall);
    if (Swmm5 && nodes.inflowNodes > 0)
        F.Add(kTxtSwmm5Inflow);
    ForSwmmObjs(LEIMNGR, [&](CGraficObjwDB& pipe) { CheckSwmmPipe(F, pipe); });
    ForSwmmObjs(PUMMNGR, [&](CGraficObjwDB& pump) { (void)CheckNonPositive(F, pump, "NKLASS"); });
    ForSwmmObjs(WEIRMNGR, [&](CGraficObjwDB& weir) { CheckSwmmWeir(F, weir); });
}

} // namespace

int ReportNonPositiveFld(std::FILE* findings, CGraficObjwDB& obj, CFldRef& fld, int allowNegative)
{
    const double value = obj.dGetFld(fld);
    if (value != 0 && (value > 0 || allowNegative))
        return 0;
    std::fprintf(findings, "%s %ld: %s = %lf\n", obj.TypeName(), long(obj.ArrNo()), fld.Name(), value);
    return 1;
}

int CheckSWMMNetwork()
{
    if (CheckSWMMDirs() != 0)
        return 0;
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen)
        return 0;
    const std::filesystem::path path = SwmmWorkDir() / SWMM_FINDINGS_FILE;
    SwmmFindings findings;
    findings.file = std::fopen(path.c_str(), "w+");
    if (!findings.file) {
        ReportFileErrorLog(nullptr, path.c_str());
        return 0;
    }
    std::fprintf(findings.file, GetStr1(kTxtHeading), gNetzMngr->NetName());
    std::fputc('\n', findings.file);
    if (!HardConditionsHold(findings, *gen)) {
        std::fclose(findings.file);
        return 0;
    }
    CheckSwmmElements(findings, gen->USESWMM5 != 0);
    const bool written = std::ferror(findings.file) == 0;
    if (std::fclose(findings.file) != 0 || !written) {
        ReportFileErrorLog(nullptr, path.c_str());
        return 0;
    }
    if (findings.writeFailed)
        return 0;
    if (findings.errors > 0)
        return 0;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 1;
}
