// The load cases: the hour set for the run and put back afterwards, the
// calculation, and each pipe's results copied into the fields of the case.
#include "SOURCE/calcrun/LoadCaseCalc.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// The start time of the network: ZEITVON in memory and in the parameter
// table, and the times derived from it.
struct StartHour {
    float memory = 0;
    bool inTable = false;
    double table = 0;
    CTTime start;
    CTTime calc;
};

StartHour SaveStartHour()
{
    const GenFileParams& gen = *gNetzMngr->GenData();
    StartHour saved{gen.ZEITVON, false, 0, gen.StartTime, gen.CalcTime};
    CParamHolder holder;
    const int16_t no = holder.IsOpen() ? holder.DB()->CheckFldRef(GENFLDZEITVON) : int16_t(0);
    if (no > 0) {
        saved.inTable = true;
        saved.table = holder.DB()->GetDouble(no);
    }
    return saved;
}

// ZEITVON := value in record 0 of the parameter table, when it has the
// field; 0, or -1 when the record could not be written.
int WriteTableStartHour(double value)
{
    CParamHolder holder;
    if (!holder.IsOpen() || holder.SetFldNum(GENFLDZEITVON, value) != 0)
        return 0;
    if (holder.Write() == 0)
        return 0;
    TraceMsg(0, "CalcLoadCase: ZEITVON %.2f could not be written\n", value);
    return -1;
}

void SetStartHour(int hour)
{
    GenFileParams& gen = *gNetzMngr->GenData();
    (void)WriteTableStartHour(hour);
    gen.ZEITVON = float(hour);
    gen.StartTime.ParseHHMM(gen.SETIMEDATE, gen.ZEITVON);
    gen.CalcTime.ParseHHMM(gen.SETIMEDATE, gen.ZEITVON);
}

void RestoreStartHour(const StartHour& saved)
{
    GenFileParams& gen = *gNetzMngr->GenData();
    gen.ZEITVON = saved.memory;
    gen.StartTime = saved.start;
    gen.CalcTime = saved.calc;
    if (saved.inTable)
        (void)WriteTableStartHour(saved.table);
}

int HourOf(int defaultHour, int takeFromText, const char* hourText)
{
    if (takeFromText && hourText && *hourText)
        return std::atoi(hourText);
    return defaultHour;
}

// The values a pipe's fields are taken from: its own and those of its
// ends, upstream and downstream by the sign of its flow.
struct PipeValues {
    double flow = 0, velocity = 0, loss = 0;
    double startP = 0, endP = 0, upP = 0, downP = 0, upTmed = 0;
};

double NodeValue(CCoreGraficObj* node, CFldRef& ref)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(node);
    return rec ? rec->dGetFld(ref) : 0.0;
}

PipeValues ValuesOf(CLeiObj& pipe)
{
    CFldRef fluss("FLUSS"), vm("VM"), dp("DP"), prech("PRECH"), tmed("TMED");
    PipeValues v;
    v.flow = pipe.dGetFld(fluss);
    v.velocity = pipe.dGetFld(vm);
    v.loss = pipe.dGetFld(dp);
    CCoreGraficObj* start = pipe.StartKno();
    CCoreGraficObj* end = pipe.EndKno();
    // A pipe without flow is taken as flowing from its start.
    CCoreGraficObj* up = v.flow >= 0 ? start : end;
    v.startP = NodeValue(start, prech);
    v.endP = NodeValue(end, prech);
    v.upP = NodeValue(up, prech);
    v.downP = NodeValue(up == start ? end : start, prech);
    v.upTmed = NodeValue(up, tmed);
    return v;
}

// A field of a load case and the value it takes.
struct CaseField {
    const char* name;
    double PipeValues::*value;
};

constexpr CaseField kMaxFields[] = {{"PMAX", &PipeValues::downP},       {"V_MAX", &PipeValues::velocity},
                                    {"FLUSSMAX", &PipeValues::flow},    {"DIFP", &PipeValues::loss},
                                    {"PANF_MAX", &PipeValues::startP},  {"PEND_MAX", &PipeValues::endP}};
constexpr CaseField kMedFields[] = {{"PMITTEL", &PipeValues::downP},    {"V_MITTEL", &PipeValues::velocity},
                                    {"FLUSSMIT", &PipeValues::flow},    {"VERWEIL", &PipeValues::upTmed},
                                    {"PANF_VOR", &PipeValues::startP},  {"PEND_VOR", &PipeValues::endP}};
constexpr CaseField kMinFields[] = {{"PMIN", &PipeValues::upP}};
constexpr CaseField kClosureFields[] = {{"V_SPERR", &PipeValues::velocity}, {"FLUSSSPERR", &PipeValues::flow},
                                        {"P_SPERR", &PipeValues::loss},     {"PANF_SPERR", &PipeValues::startP},
                                        {"PEND_SPERR", &PipeValues::endP}};

std::span<const CaseField> FieldsOf(int mode)
{
    switch (mode) {
    case kLoadCaseMax:
        return kMaxFields;
    case kLoadCaseMed:
        return kMedFields;
    case kLoadCaseMin:
        return kMinFields;
    default:
        return kClosureFields;
    }
}

// The fields of the case that the table has.
void PutCaseFields(CLeiObj& pipe, int mode, const PipeValues& v)
{
    for (const CaseField& f : FieldsOf(mode)) {
        CFldRef ref(f.name);
        (void)pipe.SetDouble(ref, ValidResult(v.*f.value));
    }
}

// Every pipe, deleted and hidden ones too: 0, or -1 at the first record
// that could not be written.
int WriteCaseFields(int mode)
{
    CKyxObjArr* pipes = gNetzMngr->Obj(LEIMNGR);
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CLeiObj*>(pipes->GetObj(n));
        if (!pipe || !pipe->HasDB())
            continue;
        PutCaseFields(*pipe, mode, ValuesOf(*pipe));
        if (pipe->FlushRec() != 0) {
            const int error = errno;
            TraceMsg(0, "CalcLoadCase: pipe %d of %s could not be written: %s\n", int(n), pipe->DB()->Path(),
                     std::strerror(error));
            return -1;
        }
    }
    return 0;
}

} // namespace

double ValidResult(double value)
{
    const bool dirty = gNetzMngr && gNetzMngr->GenData() && gNetzMngr->GenData()->CALCDIRTY != 0;
    return dirty ? 0.0 : value;
}

int CalcLoadCase(int defaultHour, int takeFromText, int mode, const char* hourText)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen) {
        TraceMsg(0, "CalcLoadCase: no network is open\n");
        return -1;
    }
    const int hour = HourOf(defaultHour, takeFromText, hourText);
    TraceMsg(0, "CalcLoadCase: mode %d at %d h\n", mode, hour);
    const StartHour saved = SaveStartHour();
    SetStartHour(hour);
    const int calc = DoCalc();
    const int written = WriteCaseFields(mode);
    RestoreStartHour(saved);
    return calc == 0 && written == 0 ? 0 : -1;
}
