// The DIN title block (see DinTitleBlock.h): its grid, rules and texts.
// X(i) is i columns left of the sheet's right edge, Y(j) j rows above its
// lower edge.
#include "SOURCE/draw/DinTitleBlock.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

DinLegend gDinLegend;

namespace {

constexpr double kColumnMm = 2.6;
constexpr double kRowMm = 4.25;
constexpr int kColumns = 72;
constexpr int kRows = 13;
constexpr double kThickPenMm = 0.7;
constexpr double kMediumPenMm = 0.35;
constexpr double kThinPenMm = 0.18;
constexpr double kSmallTextMm = 3.0;
constexpr double kLargeTextMm = 5.5;
constexpr int kTxtScaleHeight = 2198;
constexpr int kTxtScale = 2199;
constexpr int kWhite = 1;
constexpr int kBlack = 0;

// The grid and the metrics of the current text size.
struct DinGrid {
    double S = 1;      // DIN scale
    double D = 1;      // device units per millimetre
    double Col = 0;    // column width and row height
    double Row = 0;
    double R = 0;      // the sheet's right and lower edges
    double B = 0;
    double HInset = 0; // a quarter of the width of "0"
    double Inset = 0;  // row inset: "0" centred in a row
    double Top = 0;    // top inset of wrapped fields
    double Bottom = 0; // inset of the bottom row
};
DinGrid gGrid;

double X(double i)
{
    return gGrid.R - i * gGrid.Col;
}

double Y(double j)
{
    return gGrid.B + j * gGrid.Row;
}

// 1 on the screen; in the print preview or off the screen the print scale
// beyond 5 per cent.
double PrintFactor()
{
    if ((gModes.OutDev == 1 && !gModes.OptnPreview) || gUserSizes.ScalPrint <= 5.0f)
        return 1.0;
    return (gUserSizes.ScalPrint - 5.0) / 100.0;
}

// Sets the small or large text size in black and the insets it gives.
void SetDinTextSize(double mm)
{
    const double size = mm * gOptnGraf.DinTextScale / 100.0 * gGrid.S * gGrid.D * PrintFactor();
    DrwTxSetFontGrafWin(gApplSetup.VfFach, float(size), 1.0f, 0.0f, 1, kBlack, 0, 0);
    float w = 0;
    float h = 0;
    MeasureText("0", nullptr, nullptr, &w, &h, 0);
    gGrid.HInset = w / 4.0;
    gGrid.Inset = (gGrid.Row - h) / 2.0;
    // The millimetre kept free above a wrapped field is one of the block's
    // own, so that the whole block shrinks with the DIN scale.
    gGrid.Top = std::min(gGrid.Inset, gGrid.Row - h - gGrid.S * gGrid.D);
    gGrid.Bottom = gGrid.Inset + double(DevInt(DinThickPen()) / 2);
}

void SetPen(double mm)
{
    HcDevSetPenWidth(gApplWin.GrafWin, DevInt(mm * gGrid.D));
}

void HLine(double x1, double x2, double j)
{
    (void)DrawDevLineF(float(x1), float(Y(j)), float(x2), float(Y(j)));
}

void VLine(double i, double j1, double j2)
{
    (void)DrawDevLineF(float(X(i)), float(Y(j1)), float(X(i)), float(Y(j2)));
}

void FillBlock(const CWRect& box)
{
    SetDrawColors(0, -1, kWhite, kWhite, -1, 1);
    const PNT corners[4] = {{DevInt(box.y1), DevInt(box.x1)},
                            {DevInt(box.y2), DevInt(box.x1)},
                            {DevInt(box.y2), DevInt(box.x2)},
                            {DevInt(box.y1), DevInt(box.x2)}};
    (void)HcDevDrawPolygon(gApplWin.GrafWin, 4, corners);
    SetDrawColors(0, -1, -1, kBlack, kBlack, 0);
}

void DrawRules(const CWRect& box)
{
    FillBlock(box);
    SetPen(kThickPenMm);
    const int outline[4] = {DevInt(box.x1), DevInt(box.y1), DevInt(box.x2), DevInt(box.y2)};
    (void)HcDevDrawRect(gApplWin.GrafWin, outline);
    SetPen(kMediumPenMm);
    HLine(X(kColumns), X(0), 1);
    HLine(X(kColumns), X(0), 9);
    HLine(X(51), X(0), 4);
    HLine(X(34), X(0), 11.5);
    HLine(X(51), X(34), 5);
    SetPen(kThinPenMm);
    HLine(X(5), X(0), 2);
    SetPen(kMediumPenMm);
    VLine(34, 0, 13);
    VLine(51, 0, 13);
    SetPen(kThinPenMm);
    for (int i : {54, 59, 69})
        VLine(i, 0, 9);
    SetPen(kMediumPenMm);
    VLine(41, 4, 13);
    VLine(47, 5, 9);
    SetPen(kThinPenMm);
    for (int j = 2; j <= 8; ++j)
        HLine(X(72), X(51), j);
    HLine(X(51), X(34), 6);
    HLine(X(51), X(34), 7);
    SetPen(kMediumPenMm);
    HLine(X(51), X(34), 8);
    VLine(5, 1, 4);
    VLine(17, 0, 1);
    VLine(14, 11.5, 13);
    HcDevSetPenWidth(gApplWin.GrafWin, 0);
}

// A single-line cell: from its left line plus the inset, on its row.
void Cell(double i, double j, const char* text)
{
    DrawDinText(float(X(i) + gGrid.HInset), float(Y(j) + (j == 0 ? gGrid.Bottom : gGrid.Inset)), text);
}

void DrawApprovalTable()
{
    const DinLegend& t = gDinLegend;
    for (int k = 0; k < 3; ++k) {
        Cell(51, 5 + k, GetStr1(2191 + k));
        Cell(47, 5 + k, t.A[4 - 2 * k]); // A5, A3, A1: dates
        Cell(41, 5 + k, t.A[5 - 2 * k]); // A6, A4, A2: names
    }
    Cell(47, 8, GetStr1(2194));
    DrawDinText(float(X(41) - 1 + gGrid.HInset), float(Y(8) + gGrid.Inset), GetStr1(2195));
}

void DrawRevisionTable()
{
    const int columns[4] = {72, 69, 59, 54};
    const int captions[4] = {2197, 2196, 2194, 2195};
    for (int c = 0; c < 4; ++c) {
        Cell(columns[c], 0, GetStr1(captions[c]));
        for (int row = 1; row <= 8; ++row)
            Cell(columns[c], row, gDinLegend.Rev[row - 1][c]);
    }
}

// Small texts: the tables, the single-line fields and the wrapped ones.
void DrawSmallTexts()
{
    const DinLegend& t = gDinLegend;
    DrawApprovalTable();
    DrawRevisionTable();
    (void)DrawDinWrapped(t.F10, 13.0f, 2, float(Y(2) + gGrid.Inset), float(X(5) + gGrid.HInset), 0);
    Cell(5, 1, t.F6);
    Cell(51, 0, t.F5);
    Cell(34, 0, t.F11);
    Cell(17, 0, t.F12);
    const float top = float(Y(12.5) - gGrid.Top);
    (void)DrawDinWrapped(t.F1, 54.6f, 4, top, float(X(72) + gGrid.HInset), 0);
    (void)DrawDinWrapped(t.F2, 26.0f, 4, top, float(X(51) + gGrid.HInset), 0);
    (void)DrawDinWrapped(t.F3, 18.2f, 4, top, float(X(41) + gGrid.HInset), 0);
    (void)DrawDinWrapped(t.F4, 44.2f, 3, float(Y(3) + gGrid.Inset), float(X(51) + gGrid.HInset), 0);
}

// The plot scale centred in the height of its cell.
void DrawScaleText(double plotScale)
{
    if (plotScale == 0.0)
        return;
    SetDinTextSize(kSmallTextMm);
    float h = 0;
    MeasureText(GetStr1(kTxtScaleHeight), nullptr, nullptr, nullptr, &h, 0);
    char text[128];
    std::snprintf(text, sizeof text, GetStr1(kTxtScale), plotScale);
    DrawDinText(float(X(34) + gGrid.HInset), float(Y(11.5) + (1.5 * gGrid.Row - h) / 2.0), text);
}

void DrawTexts(const CWRect& box, double plotScale)
{
    const DinLegend& t = gDinLegend;
    SetDinTextSize(kSmallTextMm);
    DrawSmallTexts();
    SetDinTextSize(kLargeTextMm);
    const float x34 = float(X(34) + gGrid.HInset);
    (void)DrawDinWrapped(t.F7, 88.4f, 2, float(Y(10.5) + gGrid.Top), x34, 1);
    // The logo cell X(72)..X(51) by Y(9)..top stays free: no logo list
    // draws into it yet.
    if (gGrid.S * gGrid.D == 0.0)
        return;
    const double rightMm = (box.x2 - X(34)) / (gGrid.S * gGrid.D);
    (void)DrawDinWrapped(t.F8, float(rightMm), 5, float(Y(8) + gGrid.Top), x34, 1);
    (void)DrawDinWrapped(t.F9, 75.4f, 3, float(Y(3) + gGrid.Top), x34, 1);
    DrawScaleText(plotScale);
}

// One line of a wrapped field: the length of the longest start of text
// (at least one character) narrower than width, ending after a separator
// where it must be cut.
size_t FitLine(const std::string& text, double width)
{
    std::string line = text;
    float w = 0;
    MeasureText(line.c_str(), nullptr, nullptr, &w, nullptr, 0);
    while (line.size() > 1 && w > width) {
        const size_t cut = line.find_last_of(" -,;.:\t", line.size() - 2);
        line.resize(cut == std::string::npos ? line.size() - 1 : cut + 1);
        MeasureText(line.c_str(), nullptr, nullptr, &w, nullptr, 0);
    }
    return line.size();
}

// The text fields in their stored order.
std::vector<std::span<char>> StoredFields(DinLegend& t)
{
    std::vector<std::span<char>> f = {t.F1, t.F2, t.F3, t.F4, t.F5, t.F6, t.F7, t.F8, t.F9, t.F10, t.F11, t.F12};
    for (auto& row : t.Rev)
        for (auto& field : row)
            f.emplace_back(field);
    for (auto& field : t.A)
        f.emplace_back(field);
    return f;
}

} // namespace

int ReadWriteDinLegend(int write, CBinFile& file, const char* path)
{
    const char* context = path && *path ? path : "ReadWriteDinLegend";
    if (!write)
        ClearDinLegend();
    int16_t flag = gDinLegend.Flag;
    if (ReadWriteStr(write, file, context, &flag, sizeof flag, 0, 1, 0) != 0)
        return -1;
    if (!write)
        gDinLegend.Flag = flag;
    if (flag == 0)
        return 0;
    for (std::span<char> field : StoredFields(gDinLegend)) {
        const int32_t size = int32_t(field.size());
        if (ReadWriteStr(write, file, context, field.data(), size, write ? -1 : 1, 0, 0) != 0) {
            if (!write)
                ClearDinLegend(); // no half-read block
            return -1;
        }
        // A record that fills its buffer carries no terminator of its own.
        if (!write)
            field.back() = '\0';
    }
    return 0;
}

void ClearDinLegend()
{
    gDinLegend = DinLegend{};
}

void CalcInfoRect(CWRect* out, const CWRect& sheet, float d)
{
    if (!out)
        return;
    const double s = gOptnGraf.DinScale / 100.0;
    const double column = kColumnMm * s * d;
    const double row = kRowMm * s * d;
    const double right = sheet.x2;
    const double bottom = sheet.y1;
    const int inset = DevInt(kThickPenMm * d) / 2;
    out->Set(right - kColumns * column + inset, bottom + inset, right - inset, bottom + kRows * row - inset, GSS);
}

float DinThickPen()
{
    return float(kThickPenMm * gSize.PixPerMm);
}

void DrawDinText(float x, float y, const char* text)
{
    if (!text || !*text)
        return;
    std::string copy(text);
    if (gOptnGraf.FachTrueType)
        OemUmlautsToAnsi(copy.data());
    (void)DrwTxDrawText(DevInt(x), DevInt(y), copy.c_str());
}

int DrawDinWrapped(const char* text, float widthMm, int rows, float y, float x, int centred)
{
    if (!text || !*text)
        return 0;
    // The line spacing of the current text size.
    float h = 0;
    MeasureText("0gF\xD6", nullptr, nullptr, nullptr, &h, 1);
    const double spacing = h * (gOptnGraf.FachTrueType ? 1.2 : 1.4);
    const double rowHeight = kRowMm * gOptnGraf.DinScale / 100.0 * gSize.PixPerMm;
    const int maxLines = spacing > 0 ? int(rows * rowHeight / spacing) : 0;
    const double width = widthMm * gOptnGraf.DinScale / 100.0 * gSize.PixPerMm;
    std::string rest(text);
    int lines = 0;
    while (!rest.empty() && lines < maxLines) {
        std::string piece = rest.substr(0, rest.find_first_of("\r\n"));
        const size_t n = piece.empty() ? 0 : FitLine(piece, width);
        piece.resize(n);
        float w = 0;
        MeasureText(piece.c_str(), nullptr, nullptr, &w, nullptr, 0);
        const double shift = centred ? std::max(0.0, (width - w) / 2.0) : 0.0;
        DrawDinText(float(x + shift), y, piece.c_str());
        y -= float(spacing);
        ++lines;
        rest.erase(0, n);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        if (rest.compare(0, 2, "\r\n") == 0)
            rest.erase(0, 2);
        else if (!rest.empty() && (rest[0] == '\r' || rest[0] == '\n'))
            rest.erase(0, 1);
    }
    return lines;
}

void DrawDinTitleBlock(WINDOW win, const CWRect& sheet, float d)
{
    const CWRect savedSheet = gApplWin.SheetRect;
    const float savedMm = gSize.PixPerMm;
    const WINDOW savedWin = gApplWin.GrafWin;
    const double savedScale = gOptnPrn.UserWrldScale;
    const double plotScale = win == savedWin ? savedScale : 0.0;
    gApplWin.SheetRect = sheet;
    gSize.PixPerMm = d;
    gApplWin.GrafWin = win;
    gOptnPrn.UserWrldScale = plotScale;

    CalcInfoRect(&gApplWin.InfoRect, sheet, d);
    gGrid = DinGrid{};
    gGrid.S = gOptnGraf.DinScale / 100.0;
    gGrid.D = d;
    gGrid.Col = kColumnMm * gGrid.S * d;
    gGrid.Row = kRowMm * gGrid.S * d;
    gGrid.R = sheet.x2;
    gGrid.B = sheet.y1;
    DrawRules(gApplWin.InfoRect);
    DrawTexts(gApplWin.InfoRect, plotScale);

    gApplWin.SheetRect = savedSheet;
    gSize.PixPerMm = savedMm;
    gApplWin.GrafWin = savedWin;
    gOptnPrn.UserWrldScale = savedScale;
}
