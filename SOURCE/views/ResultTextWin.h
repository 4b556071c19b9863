// Result text windows: a text window with a row of buttons that shows the
// result and protocol files of calculations, imports, checks and tools, a
// read-me text with its "show again" check box, or an editable text file.
// A double click on a result line that names a network object shows the
// object or opens its record. Here too: opening such windows, handing
// large files to the outside text editor, and the zoom to all selected
// objects.
#pragma once

#include "SOURCE/views/TextWin.h"

#include <filesystem>
#include <string>
#include <vector>

class CCalcResultWin : public CTextWin {
public:
    // Window type 6, 8, 9 or 13; the read-me flag adds the check box.
    CCalcResultWin(int type, int readme, int attr2, int readOnly, int fixedFont, int lineNumbers);
    int WinType() const override { return mType; }
    // The text ends above the buttons (and the read-me check box).
    RCT GetTextRect(const RCT& client) override;
    long EventHandler(EVENT* ev, WINDOW win) override;
    // A double click on a result line shows the object it names.
    int MouseDouble(const CWorldPoint& pnt, EVENT* ev) override;
    int IsReadme() const { return mReadme; }

private:
    void Buttons(int create);
    void SearchPrompt();
    void Control(int id);

    int mReadme = 0;
    int mType = TEXTWIN;
};

// Opens a result window on the file `name` of `dir` (none: an empty
// window): r 1 a read-me window (type 9), 0 a result window (type 8), more
// than 1 that window type. A window of the type that is open already is
// replaced in its place. Gives the window type, or 0 when the file cannot
// be read; nothing opens while a batch job runs (the type is given). A
// file too large for a window goes to the outside editor (CheckBigFile's
// result is given).
int OpenResultTextWin(const std::filesystem::path& dir, const char* name, const char* title, int r, int fixedFont,
                      int toEnd);
// The same, the text edit with attribute 2 also when asked.
int OpenResultTextWinEx(const std::filesystem::path& dir, const char* name, const char* title, int r, int fixedFont,
                        int toEnd, int attr2);
// The form the base services call (window kind 0 or 13, the option asks
// for attribute 2): 0, or -1 when no window shows the file.
int OpenResultTextWinForBase(const std::filesystem::path& dir, const char* name, const char* title, int kind,
                             int option);
// Opens an editable text window (type 6) on a file; 0, -1 when it cannot
// be loaded, or CheckBigFile's result.
int OpenTextFileWin(const char* name, const std::filesystem::path& dir, int attr2, int fixedFont, int lineNumbers);
int OpenTextFileWinTitled(const char* name, const std::filesystem::path& dir, int attr2, int fixedFont,
                          int lineNumbers, const char* title);
// Window-menu command: asks for a text file (title text 2394, starting in
// the directory chosen last time) and opens it editable in the fixed font.
void OpenTextFileCmd();
// Menu command: the open network's note file, made empty when missing,
// opened editable with the title text 3777 and the network's name.
void OpenNetNoteFile();
// Larger than this many bytes, a file goes to the outside editor.
inline constexpr long long kBigTextFile = 524288;
// 1 when the file is too large for a window: after the question 2181 it
// is handed to the outside editor (OK) or not shown (Cancel). 0 for a file
// a window may show, and always while the automatic tests run.
int CheckBigFile(const std::filesystem::path& dir, const char* name);
// The arguments that start the outside editor of the template (the
// editor option): the template is split like a command line, every "%1"
// inside an argument becomes the path; without one the path is one more
// argument. The path never changes how the template is split.
std::vector<std::string> EditorArguments(const char* editorTemplate, const std::string& path);
// The command line that starts exactly the arguments of EditorArguments
// (the command-line split gives them back); empty when the program's name
// cannot be written in one.
std::string EditorCommandLine(const char* editorTemplate, const std::string& path);
// Shows the file (its path, also in double quotes) in the outside editor
// of the editor option: 1 when it started. Without an editor, or when it
// did not start, the desktop's viewer shows it and the result is 0.
int OpenInTextEditor(const char* quotedPath);
