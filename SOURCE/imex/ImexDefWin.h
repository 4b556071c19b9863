// The definition window of a text table: the sample file, read-only,
// beside the table's field dialog (dialog 135). What the user selects with
// the mouse is reported to the dialog as columns and lines, and the
// columns of the current field are marked in every record line of the
// table. The window lives exactly as long as its dialog.
#pragma once

#include "SOURCE/imex/ImexDefRange.h"
#include "SOURCE/views/TextWin.h"
#include "SOURCE/views/WinTypes.h"

#include <string>
#include <vector>

class CIMEXTEXTTableFlds;

class CIMEXDefWin : public CTextWin {
public:
    CIMEXDefWin();

    int WinType() const override { return IMEXDEFWIN; }
    long EventHandler(EVENT* ev, WINDOW win) override;
    // The file, then (with a dialog part) the record counts read from it
    // and the view at the current table. 0, or -1.
    int LoadFile(const char* name, const std::filesystem::path& dir) override;
    // The text window's place moved right of the dialog part.
    void SetDefaultRect(int keepSize) override;

    void SetDlogPart(CIMEXTEXTTableFlds* part) { mDlogPart = part; }
    CIMEXTEXTTableFlds* DlogPart() const { return mDlogPart; }

    // Marks columns Start .. End from line Line on in every record line of
    // the table: with First -1 the table's range is worked out, otherwise
    // First .. Last in steps of LinesPerRecord.
    void MarkRange(int start, int end, int line, int first, int last, int linesPerRecord);
    void RemoveMarks();
    // The current selection; 1 for a range, 0 for a caret or without text.
    int SelectedRange(int& start, int& end, int& first, int& last);
    // The selection in control 1100 of the dialog part (texts 2459 to 2461).
    void ShowPos();
    // The current table's first and last line; {-1, -1} when unknown.
    std::pair<int, int> TableRange();
    void ScrollToTable();
    // Keeps the dialog part beside the window.
    void PlaceDialogBeside();
    // The text of the current line (the selection start's).
    std::string CurrentLine() const;

    // The lines of the loaded file.
    std::vector<std::string> Lines() const;
    // The parts marked now.
    const std::vector<ImexDefSpan>& Marks() const { return mMarks; }
    const ImexDefSel& Selection() const { return mSel; }

private:
    // Reads the selection (with word expansion after a double click),
    // shows it and marks the selected columns when they lie in one line.
    void TakeSelection(bool expandWord);
    // Reads and shows the selection without marking (a mouse press).
    void TakeSelectionNoMarks();
    // The marks inverted over the text (after the text edit drew).
    void DrawMarks();
    ImexDefTable Table() const;
    int LinesPerRecord() const;

    CIMEXTEXTTableFlds* mDlogPart = nullptr;
    ImexDefSel mSel;
    std::vector<ImexDefSpan> mMarks;
    int mCaretLine = -1;
    bool mIgnoreMouseUp = false;
};
