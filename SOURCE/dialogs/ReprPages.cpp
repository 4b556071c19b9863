// The page table and the enabling rules of the representation dialog.
#include "SOURCE/dialogs/ReprPages.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/OptionVarTable.h"

#include <iterator>

namespace {

// Rows in list order; a page id of 0 is a separator line.
const ReprPageDef kReprPageDefs[] = {
    {1000, 10836, 0,
     {"gOptnGraf.IndivSize", "gOptnGraf.FachData", "", "gOptnGraf.ShowHiddenObjectsGrey",
      "gOptnGraf.UsePictCalcDirtyColor", nullptr}},
    {0, 0, 0, {nullptr}},
    {1, 10837, 0,
     {"gOptnGraf.FachNodes", "gOptnGraf.StndNodes", "gOptnGraf.MiniKno", "gOptnGraf.ShowIsolatedNodes",
      "gOptnGraf.ShowNodesHiddenConnect", "gOptnGraf.ShowNormalNodes", "", "", "gOptnGraf.ForceMiniNodes",
      "gUserSizes.MiniKno", nullptr}},
    {1010, 10838, 0,
     {"gOptnGraf.IndivSize", "gOptn.CanClickNodeWOutGraf", "gOptnGraf.FachFilled", "gOptnGraf.Kno3D",
      "gOptnGraf.KStateBox", "gOptnGraf.EbHpBar", "", "", "gOptnGraf.AllNodesAsCircle", "gOptnGraf.NewSymbols",
      "gUserSizes.SonderKno", "gUserSizes.FlagOff", nullptr}},
    {5, 10839, 0, {"gOptnGraf.AbnLine", "gUserSizes.Beh", "gUserSizes.MiniBeh", "gOptnGraf.AbnOnMiniNodes", nullptr}},
    {1002, 10840, 0,
     {"gOptnGraf.MiniPfeile", "gOptnGraf.StrArrowCenter", "gOptnGraf.StrFachDataInLine", "gUserSizes.ParalOff",
      "gUserSizes.Pum", "gUserSizes.Arrow", "gOptnGraf.PullLineCenterToVisible", "gOptnGraf.ShowEltSwitches",
      "gOptnGraf.DontShrinkAggr", nullptr}},
    {1009, 10841, 0,
     {"gOptnGraf.DrawInvalidConnectIcon", "gOptnGraf.ShowPipesToxy00", "", "gOptnGraf.ShowEventRulesIcons",
      "gUserSizes.ScalIcons", nullptr}},
    {1003, 10842, 0,
     {"gOptnGraf.SchNums", "gOptnGraf.DontShrinkHys", "gOptnGraf.DontCutHysText", "gUserSizes.Hys", "gUserSizes.Hyd",
      "gSize.MinOffsetOnStr", nullptr}},
    {8, 10843, 0,
     {"gOptnGraf.HausConnect", "gUserSizes.xHaus", "gOptnGraf.MeterConnectKno", "gOptnGraf.MeterConnectHau", "",
      "gOptnGraf.HausShape", "gOptnGraf.HauFilled", nullptr}},
    {9, 10844, 0, {"gOptnGraf.FixText", "gUserSizes.Fix", "gOptnGraf.FixPntNo", nullptr}},
    {22, 10845, 0,
     {"gPicMngrOptions.PictsGreyOnWhite", "gPicMngrOptions.PictsTransparent", "", "gOptnGraf.DontRotatePicts",
      "gPicMngrOptions.BlackSetScreen", "gPicMngrOptions.BlackSetPrint", "gPicMngrOptions.DXFLineWidth",
      "gOptn.DefPicCacheSize", "gPicMngrOptions.PictsGreyAcrobatCompatible", nullptr}},
    {1011, 10846, 0,
     {"gWebOptions.useWebMaps", "gWebOptions.showMap", "", "", "", "", "gWebOptions.showGrey", "gWebOptions.showImage",
      "gWebOptions.contrast", "gWebOptions.brightness", "gWebOptions.FlightHeightScale", nullptr}},
    {45, 10847, 0, {"gOptnGraf.ChartConnect", "gOptnTool.DefSizeChartObj", "gOptnTool.DefSizeChartObjTitle", nullptr}},
    {1004, 10848, 0, {"gOptnGraf.Kat", "gOptnGraf.KatNo", nullptr}},
    {0, 0, 0, {nullptr}},
    {1001, 10849, 0,
     {"gOptnGraf.KnoFarbeToStr", "gOptnGraf.StyleLegSign", "gOptnGraf.StyleLegAtoB",
      "gOptnGraf.LayerColorsPriorAttribLegends", "gUserSizes.AlarmSize", nullptr}},
    {1008, 10850, 3065,
     {"gOptnTool.EvLinesOffset", "gOptnTool.EvLinesThickOffset", "gOptnTool.EvLinesGridOff", nullptr}},
    {1007, 10851, 0,
     {"gOptnGraf.FachData", "gOptnGraf.FachGroes", "gOptnGraf.SpaceBeforeFachGroes", "gOptnGraf.FachNam",
      "gOptnGraf.FachCPos", "gOptnGraf.NoShortStrings", "gOptnGraf.FachOnlyBlack", "gOptnGraf.FachFillBg",
      "gOptnGraf.FachFillBlock", "gOptnGraf.FachFillFrame", "gOptnGraf.FachFillColored", "gOptnGraf.FachFillFg",
      "gUserSizes.MaxFachDecimal", "gOptn.PlotValSpace", "gUserSizes.FachLineSpace", nullptr}},
    {1012, 10852, 0,
     {"gOptnGraf.UseLocalNumFormat", "gOptnGraf.UseThousandSeparators", "gOptn.ShowToolTipFldTitle", "",
      "gOptnGraf.UsePictCalcDirtyColor", nullptr}},
    {1005, 10853, 0, {"gOptnGraf.XtoY", "gOptnGraf.Scheme", nullptr}},
    {1006, 10854, 3068, {"gUserSizes.ScalPrnt", "gUserSizes.ScalStnd", nullptr}},
};

// A rule as written: condition, key and dependent names.
struct ReprRuleDef {
    ReprCondition Condition;
    std::vector<const char*> Keys;
    std::vector<const char*> Dependents;
};

int ReprVarNoOf(const char* Name, int PageId)
{
    const int no = FindVarSaveEntry(Name);
    if (no <= 0) {
        TraceMsg(0, "Representation page %d: no option variable %s\n", PageId, Name);
        InternalError("FindVarSaveEntry(Name) > 0", PageId, __FILE__, __LINE__);
    }
    return no;
}

std::vector<int> ReprVarNosOf(const std::vector<const char*>& Names)
{
    std::vector<int> nos;
    for (const char* name : Names)
        if (const int no = ReprVarNoOf(name, 0); no > 0)
            nos.push_back(no);
    return nos;
}

std::vector<ReprRule> ResolveReprRules()
{
    using C = ReprCondition;
    const ReprRuleDef defs[] = {
        {C::Keys, {"gOptnGraf.MiniKno"}, {"gOptnGraf.ForceMiniNodes"}},
        {C::Keys, {"gOptnGraf.FachFillBg"}, {"gOptnGraf.FachFillBlock"}},
        {C::Keys,
         {"gOptnGraf.FachFillBg", "gOptnGraf.FachFillBlock"},
         {"gOptnGraf.FachFillFrame", "gOptnGraf.FachFillColored", "gOptnGraf.FachFillFg"}},
        {C::Keys,
         {"gPicMngrOptions.PictsGreyOnWhite"},
         {"gPicMngrOptions.BlackSetScreen", "gPicMngrOptions.BlackSetPrint"}},
        {C::FachData, {}, {"gOptnGraf.FachNodes"}},
        {C::WaterNetwork, {}, {"gOptnGraf.EbHpBar"}},
        {C::Keys,
         {"gWebOptions.useWebMaps"},
         {"gWebOptions.showMap", "gWebOptions.showImage", "gWebOptions.showGrey", "gWebOptions.FlightHeightScale"}},
        {C::Keys, {"gWebOptions.useWebMaps", "gWebOptions.showGrey"}, {"gWebOptions.contrast", "gWebOptions.brightness"}},
        {C::NotElectric, {}, {"gUserSizes.Hyd"}},
        {C::GlobeViewer, {}, {"gWebOptions.showImage"}},
        {C::Keys, {"gOptnGraf.FachGroes"}, {"gOptnGraf.SpaceBeforeFachGroes"}},
        {C::Keys, {"gPicMngrOptions.PictsGreyOnWhite"}, {"gPicMngrOptions.PictsGreyAcrobatCompatible"}},
    };
    std::vector<ReprRule> rules;
    for (const ReprRuleDef& d : defs)
        rules.push_back(ReprRule{d.Condition, ReprVarNosOf(d.Keys), ReprVarNosOf(d.Dependents)});
    return rules;
}

} // namespace

bool IsReprNumericVar(int VarNo)
{
    return VarNo > 0 && VarNo < VarSaveMapCount() && VarSaveMap[VarNo].Format != nullptr;
}

ReprPage ResolveReprPage(const ReprPageDef& Def)
{
    ReprPage page{Def.PageId, {}, Def.FrameText, Def.Help};
    int checks = 0;
    int numbers = 0;
    for (int i = 0; Def.Vars[i] != nullptr; ++i) {
        if (i == REPR_MAXVARS) {
            InternalError("i < REPR_MAXVARS", Def.PageId, __FILE__, __LINE__);
            break;
        }
        const bool placeholder = Def.Vars[i][0] == '\0';
        const int no = placeholder ? 0 : ReprVarNoOf(Def.Vars[i], Def.PageId);
        if (!placeholder && no <= 0)
            continue;
        if (!placeholder && IsReprNumericVar(no)) {
            if (numbers == REPR_NUMFIELDS) {
                InternalError("NumPos < REPR_NUMFIELDS", Def.PageId, __FILE__, __LINE__);
                continue;
            }
            ++numbers;
        } else {
            if (checks == REPR_CHECKBOXES) {
                InternalError("CheckPos < REPR_CHECKBOXES", Def.PageId, __FILE__, __LINE__);
                continue;
            }
            ++checks;
        }
        page.Vars.push_back(no);
    }
    return page;
}

const std::vector<ReprPage>& ReprPages()
{
    static const std::vector<ReprPage> pages = [] {
        std::vector<ReprPage> rows;
        for (const ReprPageDef& def : kReprPageDefs)
            rows.push_back(ResolveReprPage(def));
        return rows;
    }();
    return pages;
}

int ReprPageRow(int PageId)
{
    const std::vector<ReprPage>& pages = ReprPages();
    for (size_t row = 0; row < pages.size(); ++row)
        if (pages[row].PageId == PageId && PageId != 0)
            return int(row);
    return -1;
}

std::span<const ReprRule> ReprRules()
{
    static const std::vector<ReprRule> rules = ResolveReprRules();
    return rules;
}
