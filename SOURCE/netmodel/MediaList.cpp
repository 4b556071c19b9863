// The media list: the built-in table of media, building a (filtered)
// list from it, looking up an entry by letter and the medium definition in
// force during a calculation.
#include "SOURCE/netmodel/MediaList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CalcKind.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/ExtCalcHooks.h"
#include "SOURCE/extcalc/MeroxaRun.h"
#include "SOURCE/extcalc/QzvPrepare.h"
#include "SOURCE/extcalc/QzvResults.h"
#include "SOURCE/extcalc/QzvRun.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/extcalc/WaterQuality.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstdio>
#include <cstring>

CMediaList* gMediaList = nullptr;
int gMediaKeepNetData = 0;

namespace {

constexpr int kTxtListName = 2828;
constexpr int kTxtUnknownMedium = 3123;
constexpr int kTxtAllMedia = 2546;

MediumDef MakeDef(char Medium, int16_t TextNo, const char* Key, const char* Ext = "DBF", MediumHook WriteInput = nullptr,
                  MediumHook Run = nullptr, MediumHook ReadResults = nullptr, MediumHook ShowResults = nullptr,
                  int32_t Flags = 0)
{
    MediumDef d;
    d.TextNo = TextNo;
    d.Medium = Medium;
    std::snprintf(d.Key, sizeof d.Key, "%s", Key);
    std::snprintf(d.Ext, sizeof d.Ext, "%s", Ext);
    d.WriteInput = WriteInput;
    d.Run = Run;
    d.ReadResults = ReadResults;
    d.ShowResults = ShowResults;
    d.Flags = Flags;
    return d;
}

// The built-in media in list order.
const MediumDef kMedia[] = {
    MakeDef('G', 764, "GAS"),
    MakeDef('W', 765, "WATER"),
    MakeDef('F', 766, "HEATING"),
    MakeDef('D', 2631, "STEAM"),
    MakeDef('C', 3344, "COOL"),
    MakeDef('S', 2632, "SWMM", "DBF", PrepareSWMMRun, RunSWMM, ReadSWMMResults, ShowSWMMResults, 0),
    MakeDef('E', 2634, "ELECTRIC", "DBF", QzvPrepareCalc, QzvStartCalc, QzvReadResults, QzvShowResults,
            MEDIUMFLAG_SKIPNODEPASS),
    MakeDef('A', 3197, "SEGAS"),
    MakeDef('R', 3410, "SEWATER"),
    MakeDef('T', 3437, "SEHEAT"),
    MakeDef('H', 3194, "SESTEAM"),
    MakeDef('K', 3569, "SECOOL"),
    MakeDef('P', 3409, "DRUMAXGS"),
    MakeDef('O', 3097, "DRUMAX"),
    MakeDef('V', 1897, "DRUMAXELT", "DBF", QzvPrepareCalc, QzvStartCalc, QzvReadResults, QzvShowResults,
            MEDIUMFLAG_SKIPNODEPASS),
};

// The entries in force for two calculation kinds; never in the list.
const MediumDef kTransientGas =
    MakeDef('I', 2633, "MEROXA", "DBF", MEROXAPrepare, MEROXARun, MEROXAReadResults, nullptr, 0);
const MediumDef kWaterQuality =
    MakeDef('Q', 3919, "WA", "DBF", PrepareWQRun, RunWQ, ShowWQResults, nullptr, 0);

const MediumDef* sOverride = nullptr;

void LoadName(MediumDef& d)
{
    if (d.TextNo != 0)
        LoadResString(d.TextNo, d.Name, sizeof d.Name);
}

} // namespace

CMediaList::CMediaList(const char* Filter, const char* Title)
    : CStructArrDlg(Title ? Title : GetStr1(kTxtListName), 32, int(sizeof(MediumDef)), 0, 0, 0, 1, 0, 0)
{
    for (MediumDef d : kMedia) {
        if (Filter && !std::strchr(Filter, d.Medium))
            continue;
        LoadName(d);
        AppendData(&d, 0);
    }
    if (Filter && std::strchr(Filter, '*')) {
        MediumDef All = MakeDef('*', kTxtAllMedia, "?", "?");
        LoadName(All);
        AppendData(&All, 0);
    }
}

MediumDef* CMediaList::Get(char Letter, int Quiet)
{
    for (int i = 0; i < Count(); ++i)
        if (Def(i)->Medium == Letter)
            return Def(i);
    if (!Quiet)
        MessageDlogTxt(kTxtUnknownMedium);
    return nullptr;
}

const char* CMediaList::Name(int No)
{
    MediumDef* d = Def(No);
    return d ? d->Name : "???";
}

char CMediaList::ChosenMedium() const
{
    return mMultiple ? 0 : char(reinterpret_cast<uintptr_t>(mUserData));
}

const char* GetMediumName(char Letter)
{
    MediumDef* d = gMediaList ? gMediaList->Get(Letter, 1) : nullptr;
    if (!d)
        return "???";
    OemUmlautsToAnsi(d->Name);
    return d->Name;
}

void SetMediumOverride(const MediumDef* Def)
{
    sOverride = Def;
}

void UseTransientGasMedium()
{
    sOverride = &kTransientGas;
}

const MediumDef* GetCurMediumDef()
{
    if (sOverride)
        return sOverride;
    if (GetCalcKind() == CALCKIND_TRANSIENTGAS)
        return &kTransientGas;
    if (GetCalcKind() == CALCKIND_WATERQUALITY)
        return &kWaterQuality;
    if (!gMediaList)
        return nullptr;
    return gMediaList->Get(gNetzMngr ? gNetzMngr->Medium() : 0, 0);
}

std::string MediumIniTag(char Medium)
{
    if (gMediaList == nullptr || Medium == 0)
        return {};
    const MediumDef* def = gMediaList->Get(Medium, 1);
    return def != nullptr ? std::string(def->Key) : std::string();
}
