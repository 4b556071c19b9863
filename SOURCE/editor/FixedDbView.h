// CFixedDbView: the records of one element table laid out as a fixed grid
// of text cells, one line per record under one or two header lines and one
// column per field of the table's editor field list, with a row-header
// column of record numbers; or transposed, one column per record and one
// line per field. The same object renders the grid on the screen, on a
// printer page, into a print file or into a text buffer (its output
// modes). The table editor window derives from it; the report printing
// makes views of its own.
//
// Horizontal positions are device units of the current output (pixels,
// printer dots, or characters in the text modes); vertical positions run
// upward from the bottom of the output area, as the output device layer
// draws, so a line lies below the previous one at a smaller y.
#pragma once

#include "platform/kit/KitTypes.h"

#include <array>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDbView;
class CEdiWin;
class CStatusWindow;
class CStructArrDlg;
struct ReportColumnList;
struct ReportLineRec;
class CKyxDbObj;
class CFldArr;

inline constexpr int kMaxEdiClmns = 4096;

// Output modes: the screen and the printer draw (graphic modes), the print
// file and the text buffer write characters (text modes).
inline constexpr int EDIOUT_SCREEN = 0;
inline constexpr int EDIOUT_PRNFILE = 1;
inline constexpr int EDIOUT_PRINTER = 2;
inline constexpr int EDIOUT_TEXTBUF = 3;

// Line kinds of the drawing: names header, units header, record, group.
inline constexpr int EDILINE_NAMES = 1;
inline constexpr int EDILINE_UNITS = 2;
inline constexpr int EDILINE_RECORD = 3;
inline constexpr int EDILINE_GROUP = 4;

// The block a print covers.
struct EdiPrintRange {
    int32_t FirstLine = 0;
    int32_t LastLine = 0;
    int FirstClmn = 0;
    int LastClmn = 0;
};

class CFixedDbView {
public:
    CFixedDbView();
    virtual ~CFixedDbView();
    CFixedDbView(const CFixedDbView&) = delete;
    CFixedDbView& operator=(const CFixedDbView&) = delete;

    // The print range: the selected block when `selected` (through
    // SelectedPrintRange), else the whole view.
    virtual EdiPrintRange PrintRange(int selected);
    // The whole view: every line, the fields from 0 to the last that fits
    // the page from there.
    virtual EdiPrintRange SelectedPrintRange();

    // The window drawn on; its font becomes the editor's font.
    void AttachWindow(WINDOW win);

    // Layout.
    void SetMetrics();
    int CalcColumns();
    int FitColumnWidths();
    void SetColumnsRelative(int from, int to);
    void RestoreColumns();
    void MoveClmnWidth(int from, int to);

    // Geometry.
    int32_t ClmnX(int pos) const;
    int32_t RecClmnX(int32_t line) const;
    int32_t LineY(int32_t line) const;
    int32_t FieldLineY(int pos) const;
    int32_t TextBaseY(int32_t line) const;
    int32_t PageSize();
    int IsBeyondData(int x, int y) const;
    int InHeader(int x, int y) const;
    int InRowHeader(int x, int y) const;
    int InDataArea(int x, int y) const;

    // Checks; an invalid value is reported with the caller's source place:
    // -1, else 0.
    int CheckLineNo(int32_t line, const char* file, int lineNo);
    int CheckClmnNo(int pos, const char* file, int lineNo);

    // Binding and refresh. UseOwnView gives the window a view of its own
    // that no table holds: 0, or -1 when it cannot be made.
    int UseOwnView();
    // Lets go of the view: a view of its own goes, the table's stays with
    // the table. The display shows nothing until it is bound again.
    void ReleaseView();
    int SetObjType(int16_t type);
    int GotoRec(int16_t type, int32_t rec);
    int GotoRecSameType(int32_t rec);
    int32_t RecToLine(int32_t rec, int* filterSwitchedOff);
    void ClampTablePos();
    void Refresh();
    void Relayout();
    void InvalidateRec(int32_t rec);
    int DrawLines(int32_t first, int32_t last, const RCT* clip);
    void ToggleTransposed();
    void SetTransposed();

    // Scrolling: the first line shown (kept within the lines), and the
    // picture moved after mStartLine and mStartClmn changed by lines and
    // clmns.
    void SetTopLine(int32_t line);
    void ScrollPict(int32_t lines, int clmns);
    // The cells from range.FirstLine to LastLine and FirstClmn to LastClmn
    // as text into mTextBuf (output mode 3), the columns separated by tabs;
    // 0 or -1.
    int PrintRangeToBuffer(const EdiPrintRange& range);
    // A number text of a numeric cell as the clipboard takes it: without
    // grouping, with the user's decimal separator.
    static std::string NumberForClipboard(const std::string& text);

    // Print helpers.
    void ShiftDown(int32_t dy);
    void ApplyPrintHeader(int page);

    // Printing the view (EdiPrint*.cpp). PrintEditor prints on the printer
    // or, with gOptnEdi.PrnToFile, into a text file the user names: 0, or
    // -1 when nothing was printed or the file is incomplete. PrintToFile
    // writes the pages into the open print file (0 or -1); PrintToPrinter
    // prints through the table printer's job on the print thread (1
    // printed, 0 not).
    int PrintEditor(int selected);
    int PrintToFile(int selected);
    int PrintToPrinter(int selected);
    // Lines first to last of the columns firstClmn to lastClmn (-1 for a
    // column keeps the shown columns) in the current output mode: 0 or -1.
    int PrintRange(int32_t first, int32_t last, int firstClmn, int lastClmn);
    // A frame line of the print file (rows: 0 top, 1 between lines, 2
    // bottom, 3 without vertical bars, 4 double line; line -1 is the top
    // line of the transposed layout): 0 or -1.
    int PrnFrameLine(int row, int line, int clmnCount);
    // The table head of the text outputs: frame, heading, units and the
    // double line; 0 or -1.
    int PrnTableHead(int lineCount);
    // The header block in the print file; the lines written + 1, or -1.
    int PrnHeadBlock();
    // The head line (not on page 1) and the foot line of page `page` in the
    // print file: 0 or -1.
    int PrnHeadLine(int page);
    int PrnFootLine(int page);
    // Printing a report (EdiReport*.cpp) with this view unbound from any
    // window: PrintReport gives 1 after the run (also after a cancel), 0
    // when the output cannot be opened or the column lists kept aside.
    // PrintReportLine prints one line of the report, whose column lists
    // are given: 0 (also when it only set *pageFull), -1 on an error that
    // ends the report.
    int16_t PrintReport(CStructArrDlg& lines);
    int PrintReportLine(const ReportLineRec& line, std::vector<ReportColumnList>& report, int* pageFull);
    // The network summary in front of a report (EdiNetSummary.cpp,
    // EdiHeatBalance.cpp), in the current output mode from the top of the
    // output area: version, date and time, network, its title, the report
    // title given and the user, a count per element type, and for thermal
    // networks the heat balance and the consumption profiles in use. The
    // lines printed + 2. The blocks and the rule (an empty line, on the
    // printer with a line across the output area) print at x1 (labels) and
    // x2 (values) from line y on and count the lines.
    int PrintNetSummary(const char* reportTitle);
    void PrintHeatBalance(int x1, int x2, int* y, int* lines);
    void PrintProfileSummary(int x1, int x2, int* y, int* lines);
    void PrintRule(int x1, int x2, int* y, int* lines);
    // The header text of the print (the table's path) and the path of the
    // print file.
    std::string mPrnHeadText;
    std::string mPrnFileName;
    // The records of the transposed block being printed (its columns).
    int mPrnRecords = 0;

    // Drawing of the grid.
    void DrawFrame(int clear, int32_t lastLine, int lastPos, const RCT* clip);
    void DrawVertLines(int first, int last);
    int DrawLine(int32_t line, int kind);
    int DrawRowHeader(int32_t line, int kind, int32_t* x, int32_t* y);
    std::string RowMark(int inactive, int32_t statLine) const;
    int TextFits(const char* text, int pos, int kind);
    // A number too wide for its column loses characters from its end down
    // to and including its decimal point while it does not fit; then it
    // takes the general format with the digits the column holds.
    void ShortenNumber(std::string& text, int pos, int kind);
    void SetCellColors(int32_t line, int pos, int defaultParam, int inactive);
    void FillCell(int32_t line, int pos, int color);
    // The rectangle of a cell (pos -1: the row-header cell) as left,
    // bottom, right, top.
    void CellRect(int32_t line, int pos, int* rect) const;
    void FillFieldLine(const int* rect, int pos);
    void FillHeaderBackground(int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawHeaderText(int32_t x, int32_t y, const char* text);
    void SelectCellBrush(int32_t line, int color);
    void ResetBrush();
    int ResultsInvalid();

    // The table shown and its element type; null and 0 while unbound.
    CKyxDbObj* DB() const;
    int16_t ObjType() const;
    int IsGraphicMode() const { return mOutMode == EDIOUT_SCREEN || mOutMode == EDIOUT_PRINTER; }
    int IsTextMode() const { return !IsGraphicMode(); }
    int TotalLines() const;
    // The number of columns of the editor field list.
    int FieldCount() const;
    int32_t ConvY(int32_t y) const { return mDevHeight - y; }

    // The current cell's geometry and scrolling (EdiCursor.cpp).
    // The rectangle of a cell for the cell cursor (left, bottom, right,
    // top), one unit inside the grid lines; unchanged for a bad column.
    void CursorCellRect(int32_t line, int clmn, int* rect) const;
    // The cell under a point of the view; 1 when it is not over a data
    // cell.
    int PointToCell(int x, int y, int32_t* line, int* clmn) const;
    // mStartLine or mStartClmn changed so that the line or column shows,
    // without redraw; 1 when something changed.
    int ScrollToLine(int32_t line);
    int ScrollToClmn(int clmn);
    void ScrollToLastPage();
    // The column a move by `step` goes to; the column itself when it
    // cannot go on but the cell may be edited; -1 otherwise.
    int16_t NextEditClmn(int clmn, int step, int visibleOnly, int32_t line);
    // Scrolls the view for a cursor key and adjusts the line and column
    // given (either may be null); 1 when the view moved.
    int ScrollByKey(int32_t* line, int* clmn, int key, int toEnd, int redraw);
    // Marks a display line with the selection box; 1 when the view
    // scrolled.
    int MarkLine(int32_t line, int keep);

    // The selection overlay (FixedDbViewBox.cpp).
    // Draws a rectangle (left, bottom, right, top) in XOR mode and keeps it
    // as the box picture, so that RestoreBox takes it away again.
    void DrawBox(const int* rect);
    // Takes the box picture away unless that was done already.
    void RestoreBox();
    // Marks a record line with a box (a drop target or a found line); -1
    // ends the mark.
    void HighlightLine(int32_t line);
    void EndLineHighlight();
    // The lines from the first one shown to the end.
    int32_t LinesFromTop() const;
    // 0 for a column index of the field list, else -1 (reported).
    int CheckClmn(int clmn);
    // Previews the column order with column `from` moved to `to`: the
    // positions of the columns between them shift by its width.
    void ShiftClmnPos(int from, int to) { MoveClmnWidth(from, to); }

    // The view that maps lines to records: the table's own or one owned
    // here (then mOwnView holds it).
    CDbView* mView = nullptr;
    CEdiWin* mEdiWin = nullptr;
    int32_t mStartLine = 0;
    int32_t mMarkLine = 0;
    int16_t mStartClmn = 0;
    int32_t mAreaLeft = 0;
    int32_t mAreaRight = 0;
    int32_t mAreaBottom = 0;
    int32_t mAreaTop = 0;
    int32_t mDataLeft = 0;
    int32_t mGridRight = 0;
    int32_t mGridBottom = 0;
    int32_t mFirstLineY = 0;
    int32_t mLineHeight = 0;
    int32_t mScrollX = 0;
    std::array<int32_t, kMaxEdiClmns + 1> mClmnPos{};
    int32_t mxClmnWidth = 0;
    int32_t mFullLineHeight = 0;
    int32_t mDescent = 0;
    int32_t mHeadShift = 0;
    int32_t mSizeCharW = 1;
    int32_t mSizeCharH = 1;
    WINDOW mWin = NULL_WIN;
    WINDOW mSavedWin = NULL_WIN;
    int mOutMode = EDIOUT_SCREEN;
    // The text buffer of output mode 3: the bytes written so far.
    std::string mTextBuf;
    // The print file of output mode 1; null while none is open.
    std::FILE* mPrnFile = nullptr;
    // The transposed layout's text lines while they are put together (one
    // per field line after the line of record numbers), and the line the
    // text outputs write to; -1 writes straight through.
    std::vector<std::string> mTextRows;
    int mTextRow = -1;
    int32_t mSavedStartLine = 0;
    // The selection box drawn over cells: its rectangle, 1 while it is not
    // drawn, its colour index and pen mode.
    RCT mBoxRect{};
    int mBoxRestored = 1;
    int mBoxColor = 0;
    int mBoxMode = 0;
    // 1 draws the box with a pen two units wide.
    int mThickBox = 0;
    // The record line marked with a box; -1 for none.
    int32_t mHighLine = -1;
    // What the held left button drags: 0 a cell rectangle, 1 a column
    // heading, 2 a column border.
    int mDragKind = 0;
    int mTransposed = 0;
    // The columns the text outputs write: from mPrnFirstClmn to
    // mPrnLastClmn (-1: to the last).
    int mPrnFirstClmn = 0;
    int mPrnLastClmn = -1;
    // The device height of the output (the client height on screen).
    int32_t mDevHeight = 0;

private:
    int32_t TextW(const char* text) const;
    int32_t TextW(const std::string& text) const { return TextW(text.c_str()); }
    void ColumnWidths(const int16_t* vals, int32_t wS, int32_t w0, int32_t x);
    int32_t FieldWidth(int16_t no, int32_t wS, int32_t w0, int pos);
    void LeadingWidths(int32_t wS);
    int32_t PrintHeadFootLines() const;
    int32_t ShownRightEdge(int clmn) const;
    void PageLeft(int toEnd);
    void PageRight(int toEnd);
    int RowHeaderText(int32_t line, int kind, std::string& text, int* inactive, int32_t* statLine, int32_t* dispLine);
    int WriteRowHeader(int kind, const std::string& text, const std::string& mark);
    void DrawRowHeaderText(int kind, int32_t x, int32_t y, const std::string& text, const std::string& mark,
                           int showMark);
    int FlushTextRows();
    int DrawCell(int32_t line, int kind, int pos, int16_t no, int32_t y, int inactive);
    std::string CellText(int32_t line, int kind, int16_t no, int* empty, int* resolved);
    std::string ShownText(int32_t line, int kind, int pos, int16_t no, int* empty, uint32_t* flags);
    int WriteCell(int kind, int pos, std::string text, int16_t no, int32_t* used);
    void PrintReportBody(CStructArrDlg& lines, std::vector<ReportColumnList>& report, CStatusWindow& status,
                         int32_t savedCut);
    int PrintReportTable(const ReportLineRec& line, int32_t first, int32_t last, int* pageFull);
    int PrintReportValue(const ReportLineRec& line, int32_t first);
    void DrawCellText(int32_t line, int kind, int pos, int16_t no, int32_t y, const std::string& text);
    void FillGroupCell(int32_t line, int pos, int16_t no);
    void DrawBar(int32_t line, int pos, const std::string& text);
    int ResultColors(int16_t no, uint32_t flags, int* text, int* cell);
    void NodePipeSpecials(int16_t no, int* text, int* cell);

    std::unique_ptr<CDbView> mOwnView;
    // Maxima of the last CalcColumns over the shown fields.
    int32_t mMaxName = 0;
    int32_t mMaxUnit = 0;
    int32_t mMaxLen = 0;
    int32_t mMaxNameUnit = 0;
};

// The digits of the row header: those of the record count, at least 6 in
// the graphic modes, 6 in the text modes.
int RowHeaderDigits(int32_t recCount, int graphic);
// The last field position that fits the page width from position first on.
int EdiLastPrintClmn(CFixedDbView* view, int first);
