// The text window: a child window that shows a text file in the kit's text
// edit, loaded line by line with progress, with optional line numbers in a
// left margin, scrolling, finding, printing and saving the text back. The
// result text window and the import/export definition view derive from it;
// a text window itself is never made directly.
#pragma once

#include "SOURCE/views/ChildWin.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/TextEdit.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTextWin : public CKyxChildWin {
public:
    // Flags of the text edit, the background colour and window flags added
    // to the standard ones (sizeable, close box, both scroll bars, 128).
    CTextWin(int attr2, int readOnly, int fixedFont, int lineNumbers, COLOR backColor, int extraFlags);
    ~CTextWin() override;

    // Destroys the text edit and the own font, then the window.
    void Close() override;
    // The window font on the window and on the text edit.
    void SetFont() override;
    long EventHandler(EVENT* ev, WINDOW win) override;
    void Paint(EVENT* ev) override;
    int CopyDisabled(int) override;
    int PasteDisabled(int) override;
    int CutDisabled(int) override;
    int DeleteDisabled(int) override;
    int WinType() const override { return TEXTWIN; }

    // Loads the file `name` of `dir` (an unusable directory: the program
    // directory); 0, or -1 when it cannot be opened.
    virtual int LoadFile(const char* name, const std::filesystem::path& dir);
    // Prints the text through the print thread; 1 when printed.
    virtual int Print();
    // 0 while loading or printing; 1 when nothing is modified; otherwise asks text 2497:
    // save and close, close without saving, or keep the window.
    virtual int CanClose();
    // Case-insensitive search from the selection to the end, then once from
    // the top; the match is selected (to the line end with the flag). 1
    // when found; 0 and text 2764 (unless the flag is set) when not.
    virtual int Find(const char* text, int toLineEnd);
    virtual int UsesFixedFont() const { return mFixedFont; }
    virtual int IsReadOnly() const { return mReadOnly; }
    virtual int TxAttr2() const { return mTxAttr2; }
    virtual int ShowsLineNumbers() const { return mLineNumbers; }
    // Asks a new name (text 2179) and saves there; 0 when cancelled.
    virtual int SaveAs();
    // 1 shows tab characters as "~".
    virtual int ReplacesTabs() const { return 0; }
    // Characters per tab stop.
    virtual int TabWidth() const { return 4; }
    // The client rectangle one pixel larger to the right and bottom, its
    // left edge 6 character widths further right with line numbers.
    virtual RCT GetTextRect(const RCT& client);
    // The own font, or the program's standard font.
    virtual XVT_FNTID GetFont() const;
    // A new own font "Courier New" 10 plain; -1 when the kit cannot make it.
    virtual int CreateFixedFont();
    // Makes the text edit (on E_CREATE); 0, or -1 after text 1402.
    virtual int CreateTextEdit();
    virtual int LinesPerPage();
    virtual void VScroll(int code, int pos);
    virtual void HScroll(int code, int pos);
    virtual void UpdateScrollBars(int rangeFlag, int posFlag);
    virtual int PrintPages();
    // Writes every paragraph as one line through a temporary file that
    // replaces the file; 0, or -1 (the file unchanged, still modified).
    virtual int Save();

    // Line `line` of paragraph `par` into buf (cut to size); null when it
    // does not exist.
    char* GetLineText(int par, int line, char* buf, int size) const;
    void SetModified(int flag);
    // Counts `count` characters from the start (two more per line end) and
    // selects the paragraph after the one where the count is reached.
    void SelectOffset(long count);
    // The line to the top; with setCaret the caret goes there.
    void ScrollTo(int line, int setCaret);
    // The selected part of the line that holds the selection start.
    char* GetSelectedLine(char* buf, int size) const;
    // The margin with the line numbers drawn again.
    void RepaintMargin();
    TXEDIT Tx() const { return mTx; }
    const char* Path() const { return mPath; }
    int IsModified() const { return mModified; }
    int IsLoading() const { return mLoading; }
    int ScrollScale() const { return mScrollScale; }

protected:
    // The base handling of events that are not the text edit's alone.
    long TextEvents(EVENT* ev, WINDOW win);

    int mCharWidth = 0;
    int mLineHeight = 0;
    XVT_FNTID mFont = nullptr;
    TXEDIT mTx = NULL_TXEDIT;
    int mPageLines = 0;
    int mModified = 0;
    int mLoading = 0;
    int mTxAttr2 = 0;
    int mFixedFont = 0;
    int mReadOnly = 0;
    int mLineNumbers = 0;
    int mScrollScale = 1;
    char mPath[512] = {};
    COLOR mBackColor = COLOR_WHITE;
    // The lines to print, taken on the GUI thread before the print thread
    // starts; none: PrintPages takes them from the text edit itself.
    std::optional<std::vector<std::string>> mPrintLines;

private:
    std::vector<std::string> CollectPrintLines() const;
    void AfterTextEdit(EVENT* ev, WINDOW win, int firstLine);
    void Resized();
    void DestroyTextEdit();
    void ApplyWindowFont();
};

// Formats a line (at most 1024 characters) and appends it as a paragraph;
// 0, or -1 after the assertion "Error adding line.".
int AddTextLine(CTextWin* win, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The lines of a text for a text window: a line feed ends a line and a
// carriage return before it is dropped; a line longer than `width` is
// wrapped into pieces of that width (AddTextLine cuts at 1024).
std::vector<std::string_view> TextWinLines(std::string_view text, size_t width = 1000);
// The text-window form of a line read from a file: tabs to "~" when asked,
// BEL and form feed to blanks, OEM umlauts to Windows-1252.
void PrepareTextLine(char* line, int replaceTabs);
