// The refresh of the medium-dependent texts: the unit placeholders, the
// default texts that field definitions offer for new objects (taken from
// the general parameters), the caption of the pipe-input command and the
// defaults of the hydrants.
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/FldRefCatalogue.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/MenuCommands.h"
#include "platform/os/NumberFormat.h"

#include <cstdio>

namespace {

constexpr int kTxtZuAbfluss = 729;
constexpr int kTxtKnoHoehe = 2975;
constexpr int kTxtKnoHoeheSwmm = 2976;
constexpr int kTxtHysNo = 797;
constexpr int kTxtHysNoElectric = 798;
constexpr int kTxtPZone = 3616;
constexpr int kTxtPZoneElectric = 3682;
constexpr int kTxtPipeInput = 2996;
constexpr int kTxtPipeInputElectric = 2997;
constexpr int kTxtIsFuture = 7751;
constexpr int kPipeInputCmd = 20276;

int sPerSecond = 0;
// The caption of the pipe-input command.
char sPipeInputCaption[64] = {};

const char* FlowUnit(char Letter, int PerSecond)
{
    if (IsThermalMedium(Letter))
        return PerSecond ? "kg/s" : "t/h";
    if (IsWaterMedium(Letter))
        return PerSecond ? "l/s" : "m3/h";
    if (IsSWMMMedium(Letter))
        return PerSecond ? "l/s" : "m3/s";
    if (IsElectricMedium(Letter))
        return "MW";
    return "Nm3/h";
}

void SetFromText(int No, int TextNo)
{
    SetFldDefaultText(No, GetStr1(TextNo));
}

void SetPlaceholderFromText(const char* Placeholder, int TextNo)
{
    SetUnitPlaceholderText(Placeholder, GetStr1(TextNo));
}

void SetFlowPlaceholders(char Letter, int PerSecond)
{
    const bool Thermal = IsThermalMedium(Letter);
    SetPlaceholderFromText("StrZuAbfluss", kTxtZuAbfluss);
    SetPlaceholderFromText("StrKnoHoehe", IsSWMMMedium(Letter) ? kTxtKnoHoeheSwmm : kTxtKnoHoehe);
    SetUnitPlaceholderText("StrLPM",
                           PerSecond && (Thermal || IsWaterMedium(Letter)) ? "l/(s*m)" : "Nm3/(h*m)");
    SetUnitPlaceholderText("m3tkw", Thermal ? "" : "m3");
    SetUnitPlaceholderText("StrLsm3", FlowUnit(Letter, PerSecond));
    SetUnitPlaceholderText("StrLskw", Thermal ? "" : FlowUnit(Letter, PerSecond));
}

// The default texts that follow the general parameters, each in its
// format (numbers in the C locale, as the tables hold them).
void SetGenDataDefaults(char Letter, const GenFileParams& Gen)
{
    SetFldDefaultText(DFT_VENL, Gen.VENLText);
    SetFldDefaultText(DFT_RORL, Gen.RORLText);
    SetFldDefaultText(DFT_DM, Gen.DMText);
    SetFldDefaultText(DFT_RAU, Gen.RAUText);
    SetFldDefaultText(DFT_WDZAHL, Gen.WDZAHLText);
    SetFldDefaultText(DFT_REGTOL, os::FormatC("%.3f%%", Gen.REGTOL));
    if (IsThermalMedium(Letter))
        SetFldDefaultText(DFT_TEMPR, os::FormatC("%.1f", double(Gen.TEMPR)));
    SetFldDefaultText(DFT_ZETAHYD, os::FormatC("%.3f", double(Gen.ZETAHYD)));
    SetFldDefaultText(DFT_BUNDESLAND, Gen.BUNDESLAND);
    SetFldDefaultText(DFT_WINDKLASSE, os::FormatC("%d", int(Gen.WINDKLASSE)));
    SetFldDefaultText(DFT_SWMAPOND, os::FormatC("%.2f", double(Gen.SWMAPOND)));
    SetFldDefaultText(DFT_FIXWS, os::FormatC("%.3f", double(Gen.FIXWS)));
    SetFldDefaultText(DFT_STDANS, os::FormatC("%.3f", double(Gen.STDANS)));
    SetFldDefaultText(DFT_X1, os::FormatC("%.4f", Gen.X1));
    const int Caption = IsElectricMedium(Letter) ? kTxtPipeInputElectric : kTxtPipeInput;
    LoadResString(Caption, sPipeInputCaption, sizeof sPipeInputCaption);
    if (MenuItemDef* Cmd = FindMenuCommand(kPipeInputCmd))
        Cmd->Title = sPipeInputCaption;
}

void SetTimeAndElectricPlaceholders(char Letter)
{
    const bool Electric = IsElectricMedium(Letter);
    SetUnitPlaceholderText("StrMESZ", gUseMESZ ? "MESZ" : "(UTC)");
    SetPlaceholderFromText("HysNo", Electric ? kTxtHysNoElectric : kTxtHysNo);
    SetPlaceholderFromText("StrPZone", Electric ? kTxtPZoneElectric : kTxtPZone);
    SetUnitPlaceholderText("StrMKm", GetLengthUnitName());
}

void SetHydrantDefaults(const GenFileParams* Gen)
{
    if (Gen && Gen->MINLEN != 0)
        SetFldDefaultText(DFT_MINLEN, os::FormatC("%.1f", double(Gen->MINLEN)));
    else
        SetFldDefaultText(DFT_MINLEN, "1.0");
    SetFldDefaultText(DFT_FIXED80, "80");
    SetFldDefaultText(DFT_FIXED0100, "0.100");
    SetFromText(DFT_TEXT7751, kTxtIsFuture);
}

} // namespace

void SetMediumUnitsFor(char Letter, int PerSecond, const GenFileParams* Gen)
{
    sPerSecond = PerSecond;
    SetFlowPlaceholders(Letter, PerSecond);
    SetFldDefaultText(DFT_VENL, "");
    if (Gen)
        SetGenDataDefaults(Letter, *Gen);
    SetTimeAndElectricPlaceholders(Letter);
    SetHydrantDefaults(Gen);
}

void SetMediumUnits(char Letter, int PerSecond)
{
    SetMediumUnitsFor(Letter, PerSecond, NetGenData());
}

void InitMediumUnits()
{
    const GenFileParams* Gen = NetGenData();
    if (Gen)
        SetMediumUnitsFor(NetMedium(), Gen->USELPERSEC, Gen);
    else
        SetMediumUnitsFor('W', 0, nullptr);
}

int MediumUnitsPerSecond()
{
    return sPerSecond;
}
