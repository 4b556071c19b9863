// The symbol legend (see SymbolLegend.h). Rows above the graphic area's
// upper edge are not drawn but keep their place.
#include "SOURCE/draw/SymbolLegend.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/elements/LegendSymbols.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"
#include "platform/os/Files.h"

#include <string>

namespace {

constexpr int kTxtHeading = 717;
constexpr int kTxtNoTable = 2229;
constexpr const char* kTableName = "SymLeg.dbf";

// One row's explanation.
struct RowText {
    std::string Line1;
    std::string Line2;
};

std::string TrimmedField(CDbObj& table, int16_t no)
{
    char buffer[256] = {};
    std::string text = table.GetText(no, buffer);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The legend's geometry and the table it reads.
struct Legend {
    CDbObj Table;
    double Top = 0;  // the graphic area's upper edge
    float C = 0;     // small character height
    float W = 0;     // small character width
    float Xs = 0;    // symbol column
    float Xt = 0;    // text column
    float RowY = 0;
    int Rows = 0;    // non-empty rows so far

    bool Below(double y) const { return y < Top; }

    // Record n's fields; empty beyond the table's end (its records are
    // positions 0 .. count - 1).
    RowText Read(int32_t n)
    {
        if (n >= Table.RecCount())
            return {};
        (void)Table.ReadRec(n);
        RowText row{TrimmedField(Table, 1), {}};
        if (Table.FldCount() > 1)
            row.Line2 = TrimmedField(Table, 2);
        return row;
    }

    void SetSize(int size) const
    {
        DrwTxSetFontGrafWin(gApplSetup.VfFach, float(size), 1.0f, 0.0f, 1, gColors.PictFg, 0, 0);
    }

    void Texts(const RowText& row) const
    {
        SetSize(gSize.LegTextS);
        (void)DrwTxDrawText(DevInt(Xt), DevInt(RowY), row.Line1.c_str());
        if (!row.Line2.empty())
            (void)DrwTxDrawText(DevInt(Xt), DevInt(RowY - C), row.Line2.c_str());
    }
};

CCoreGraficObj* Template(uint16_t mngrNo)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(mngrNo) : nullptr;
    return mngr && mngr->mAlloced.load() && mngr->ArrCount() > 0 ? mngr->GetSlot(0) : nullptr;
}

void NodeRows(Legend& g, CKnoObj* node, int q)
{
    const float step = float(2 * q) + g.C / 2.0f;
    const CWorldPoint pos = *node->Pos();
    for (int kind = 1; kind <= 6; ++kind) {
        const RowText row = g.Read(kSymLegNodeRec + kind - 1);
        if (row.Line1.empty())
            continue;
        if (g.Below(g.RowY - step)) {
            node->Pos()->SetDev(double(g.Xs), double(g.RowY));
            node->SetupDrawTools();
            SetDrawColors(0, -1, 0, 0, 0, -1);
            (void)DrawNodeSymbolKind(node, kind, 0);
            SetStdDrawColors();
            g.Texts(row);
        }
        g.RowY -= step;
        ++g.Rows;
    }
    *node->Pos() = pos;
}

void RegulatorRows(Legend& g, CStrObj* reg, int q)
{
    const float step = float(2 * q) + g.C / 2.0f;
    for (int kind = 1; kind <= 7; ++kind) {
        const RowText row = g.Read(kSymLegRegRec + kind - 1);
        if (row.Line1.empty())
            continue;
        if (g.Below(g.RowY - step)) {
            const int x = DevInt(g.Xs);
            const int y = DevInt(g.RowY);
            BindSampleLine(x - q, x + q, y, q / 2);
            reg->SetupDrawTools();
            (void)DrawLinkSymbolKind(reg, kind, 0);
            SetStdDrawColors();
            g.Texts(row);
        }
        g.RowY -= step;
        ++g.Rows;
    }
}

void InLineRows(Legend& g, CInLineStrDepObj* obj, CStrObj* pipe, int q)
{
    const float step = 2.0f * g.C;
    pipe->mState &= ~OBJSTATE_MARKED;
    for (int kind = 2; kind <= 9; ++kind) {
        const RowText row = g.Read(kSymLegInLineRec + kind - 2);
        if (row.Line1.empty())
            continue;
        if (g.Below(g.RowY - step)) {
            const float left = g.Xs - float(q) / 2.0f;
            const float right = g.Xs + float(q) / 2.0f;
            (void)DrawDevLineF(left - g.W, g.RowY, left, g.RowY);
            (void)DrawDevLineF(right, g.RowY, right + g.W, g.RowY);
            (void)DrawInLineSymbolKind(obj, pipe, kind, DevInt(g.Xs), DevInt(g.RowY), q);
            g.Texts(row);
        }
        g.RowY -= step;
        ++g.Rows;
    }
}

// The in-line rows need the template of an allocated in-line object type
// that holds no objects, and the pipe template.
void DrawInLineSection(Legend& g)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(HYSMNGR) : nullptr;
    auto* obj = dynamic_cast<CInLineStrDepObj*>(Template(HYSMNGR));
    auto* pipe = dynamic_cast<CStrObj*>(Template(LEIMNGR));
    if (!mngr || mngr->Count() != 0 || !obj || !pipe)
        return;
    InLineRows(g, obj, pipe, DevInt(g.C));
}

void DrawSections(Legend& g)
{
    const int q = DevInt(1.25 * g.C);
    if (gOptnGraf.NewSymbols) {
        if (auto* node = dynamic_cast<CKnoObj*>(Template(KNOMNGR))) {
            node->mState &= ~OBJSTATE_MARKED;
            NodeRows(g, node, q);
        }
    }
    CKyxObjArr* regs = gNetzMngr ? gNetzMngr->Obj(REGMNGR) : nullptr;
    if (regs && regs->Count() > 0) {
        if (auto* reg = dynamic_cast<CStrObj*>(Template(REGMNGR)))
            RegulatorRows(g, reg, q);
    }
    DrawInLineSection(g);
}

std::filesystem::path TablePath()
{
    const std::filesystem::path& dir = gApplSetup.CONFIGDir;
    return os::FindFileNoCase(dir, kTableName).value_or(dir / kTableName);
}

} // namespace

int DrawSymbolLegend()
{
    Legend g;
    const std::string path = TablePath().string();
    if (g.Table.Open(path.c_str(), 1) != 0) {
        ReportFileError(GetStr1(kTxtNoTable), path.c_str());
        return -1;
    }
    g.Top = gApplWin.GrafRect.Top();
    const float left = gApplWin.LegendLeft;
    const float margin = gSize.PrintPixPerMm;
    g.SetSize(gSize.LegTextL);
    const float heading = float(gLegendY) - gKyxDrwTx.LineH;
    if (g.Below(heading))
        (void)DrwTxDrawText(DevInt(left + margin), DevInt(heading), GetStr1(kTxtHeading));
    g.SetSize(gSize.LegTextS);
    g.C = gKyxDrwTx.LineH;
    g.W = gKyxDrwTx.CharW;
    g.Xs = left + margin + gSize.LegendWidth / 4.0f;
    g.Xt = left + margin + gSize.LegendWidth / 2.0f;
    g.RowY = heading - 1.5f * g.C;

    // Samples in the legend column lie right of the window: the visibility
    // tests of the draw operations let them pass.
    const int32_t schNums = gOptnGraf.SchNums;
    const int32_t sonderKno = gSize.SonderKno;
    const CWRect winRect = gApplWin.WinRect;
    gOptnGraf.SchNums = 0;
    gApplWin.WinRect.x2 = 32767;
    gApplWin.WinRect.right = 32767;
    gSize.SonderKno = 2 * DevInt(1.25 * g.C);
    DrawSections(g);
    gOptnGraf.SchNums = schNums;
    gSize.SonderKno = sonderKno;
    gApplWin.WinRect = winRect;

    if (g.Rows > 0) {
        DrwTxSetFontGrafWin(gApplSetup.VfFach, float(gSize.LegTextS), 1.0f, 0.0f, 0, gColors.PictFg, 0, 0);
        if (g.Below(g.RowY))
            (void)DrawDevLineF(left, g.RowY, float(gApplWin.SheetRect.x2), g.RowY);
        gLegendY = DevInt(g.RowY);
    }
    g.Table.Close();
    return 0;
}
