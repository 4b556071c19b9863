// The fields of a text table: their list lines, a new field, the edit area
// of dialog 135 (the field's table column, its columns, line and title)
// with the checks of an edited field, and how the table lies in its file.
#include "SOURCE/imex/ImexTableDefs.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexCtls.h"
#include "SOURCE/imex/ImexDefWin.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace imextext;
using namespace imexctl;

namespace {

// Controls of the edit area of dialog 135.
constexpr int kFldChooser = 6100;
constexpr int kStart = 205;
constexpr int kEnd = 206;
constexpr int kLine = 207;
constexpr int kLength = 111;
constexpr int kTitle = 253;
constexpr int kLinesPerRecord = 204;
constexpr int kByTitle = 222;
constexpr int kNoSection = 102;
constexpr int kOwnHeader = 500;
constexpr int kTakeRange = 200;
constexpr int kTakeLine = 201;

constexpr int kTxtNoField = 100;
constexpr int kTxtColumn = 2998;
constexpr int kTxtLine = 2999;
constexpr int kTxtEndBeforeStart = 2457;
constexpr int kTxtLineBeyond = 2458;
constexpr int kTxtFirstColumnTag = 3238;
constexpr int kTxtTitleMissing = 2986;
constexpr int kTxtTitleTwice = 2987;
constexpr int kTxtOverlap = 2567;

constexpr size_t kFldNameSize = 32;

// Asks a question of text TextNo formatted with Arg; true for the first
// answer.
bool FirstAnswer(int TextNo, const char* Arg = "")
{
    char text[600];
    std::snprintf(text, sizeof text, GetStr1(TextNo), Arg);
    return AskYesNo("%s", text) == 1;
}

} // namespace

unsigned char* CIMEXTEXTTableFlds::TableRec()
{
    return static_cast<unsigned char*>(ParentData());
}

CIMEXTEXTConfig* CIMEXTEXTTableFlds::Config()
{
    return dynamic_cast<CIMEXTEXTConfig*>(Parent());
}

int CIMEXTEXTTableFlds::Format()
{
    CIMEXTEXTConfig* conf = Config();
    return conf ? conf->TextFormat() : IMEXNET_FORMAT_TAGGED;
}

bool CIMEXTEXTTableFlds::Delimited()
{
    CIMEXTEXTConfig* conf = Config();
    return conf && conf->Delimited();
}

int CIMEXTEXTTableFlds::LinesPerRecord()
{
    if (mWin != NULL_WIN && Ctl(mWin, kLinesPerRecord) != NULL_WIN)
        return std::max(1L, Value(mWin, kLinesPerRecord));
    const unsigned char* table = TableRec();
    return table ? std::max(1, GetI16(table, TAB_LINES_AT)) : 1;
}

bool CIMEXTEXTTableFlds::ByTitle()
{
    if (Format() != IMEXNET_FORMAT_TAGGED)
        return false;
    if (mWin != NULL_WIN && Ctl(mWin, kByTitle) != NULL_WIN)
        return Checked(mWin, kByTitle);
    const unsigned char* table = TableRec();
    return table && GetI16(table, TAB_BY_TITLE_AT) != 0;
}

char* CIMEXTEXTTableFlds::LineText(char* Buffer, int No)
{
    const auto* fld = static_cast<const unsigned char*>(Data(No));
    Buffer[0] = 0;
    if (!fld)
        return Buffer;
    std::string text = GetText(fld, FLD_FLDREF_AT, kFldNameSize);
    if (text.empty())
        text = GetStr1(kTxtNoField);
    char part[128];
    if (ByTitle()) {
        text += " " + GetText(fld, FLD_TITLE_AT, FLD_TITLE_SIZE);
    } else if (Delimited()) {
        std::snprintf(part, sizeof part, " %s %d", GetStr1(kTxtColumn), GetI16(fld, FLD_START_AT) + 1);
        text += part;
    } else {
        std::snprintf(part, sizeof part, " Pos %d-%d", GetI16(fld, FLD_START_AT) + 1, GetI16(fld, FLD_END_AT));
        text += part;
    }
    const bool severalLines = mWin != NULL_WIN && Ctl(mWin, kLinesPerRecord) != NULL_WIN
                                  ? Value(mWin, kLinesPerRecord) > 1
                                  : GetI16(fld, FLD_LINE_AT) != 0;
    if (severalLines) {
        std::snprintf(part, sizeof part, " %s %d", GetStr1(kTxtLine), GetI16(fld, FLD_LINE_AT) + 1);
        text += part;
    }
    std::snprintf(Buffer, 256, "%s", text.c_str());
    return Buffer;
}

int CIMEXTEXTTableFlds::InitEntry(int No, const char* NewName)
{
    const int result = CIMEXTableDef::InitEntry(No, NewName);
    auto* fld = static_cast<unsigned char*>(Data(No));
    if (result != 0 || !fld)
        return result;
    PutF32(fld + FLD_OPTIONS_AT, FOPT_MULTIPLY_AT, 1.0f);
    if (Delimited()) {
        // The column after the field in the edit area, or column 1 for the
        // first field of a tagged table (its column 0 holds the tag).
        int column = mWin != NULL_WIN ? int(Value(mWin, kStart)) : 0;
        if (Format() == IMEXNET_FORMAT_TAGGED && No == 0)
            column = 1;
        PutI16(fld, FLD_START_AT, column);
    }
    return 0;
}

bool CIMEXTEXTTableFlds::ValidateEntry(WINDOW Win, int No)
{
    const bool fixed = !Delimited();
    const bool byTitle = ByTitle();
    const long start = Value(Win, kStart) - 1;
    const long end = Value(Win, kEnd);
    const long line = Value(Win, kLine);
    if (fixed && end < start) {
        MessageDlogTxt(kTxtEndBeforeStart);
        return false;
    }
    if (Format() == IMEXNET_FORMAT_TAGGED && !byTitle && start == 0 && line == 1 && !FirstAnswer(kTxtFirstColumnTag))
        return false;
    if (!byTitle && line > LinesPerRecord()) {
        MessageDlogTxt(kTxtLineBeyond);
        return false;
    }
    if (byTitle) {
        const std::string title = CtlText(Ctl(Win, kTitle));
        if (title.empty()) {
            MessageDlogTxt(kTxtTitleMissing);
            return false;
        }
        for (int f = 0; f < Count(); ++f) {
            const auto* other = static_cast<const unsigned char*>(Data(f));
            if (f != No && GetText(other, FLD_TITLE_AT, FLD_TITLE_SIZE) == title &&
                GetI16(other, FLD_LINE_AT) == line && !FirstAnswer(kTxtTitleTwice, title.c_str()))
                return false;
        }
    }
    if (fixed) {
        for (int f = 0; f < Count(); ++f) {
            const auto* other = static_cast<const unsigned char*>(Data(f));
            if (f == No || GetI16(other, FLD_LINE_AT) + 1 != line)
                continue;
            const int oStart = GetI16(other, FLD_START_AT), oEnd = GetI16(other, FLD_END_AT);
            const bool inside = (oEnd > start && oEnd < end) || (oStart > start && oStart < end);
            if (inside && !FirstAnswer(kTxtOverlap))
                return false;
        }
    }
    return true;
}

int CIMEXTEXTTableFlds::DlogToEntry(WINDOW Win, int No, char* Message)
{
    auto* fld = static_cast<unsigned char*>(Data(No));
    if (!fld)
        return 0;
    // Without a message buffer the fields are taken silently (every control
    // event); the checks run when the selection moves or on OK.
    if (Message && !ValidateEntry(Win, No)) {
        std::snprintf(Message, 2, "%s", " ");
        return 1;
    }
    if (const WINDOW c = Ctl(Win, kFldChooser); c != NULL_WIN) {
        const bool empty = fld[FLD_FLDREF_AT] == 0;
        if (mChooserChanged || empty) {
            const std::string name = CtlText(c);
            PutText(fld, FLD_FLDREF_AT, kFldNameSize, name == GetStr1(kTxtNoField) ? std::string() : name);
            PutI16(fld, FLD_FLDREF_AT + int(kFldNameSize), 0);
        }
    }
    const long start = Value(Win, kStart) - 1;
    const long line = ByTitle() ? Value(Win, kLine) : Value(Win, kLine) - 1;
    PutI16(fld, FLD_START_AT, int(start));
    PutI16(fld, FLD_END_AT, int(Value(Win, kEnd)));
    PutI16(fld, FLD_LINE_AT, int(line));
    if (const WINDOW c = Ctl(Win, kTitle); c != NULL_WIN)
        PutText(fld, FLD_TITLE_AT, FLD_TITLE_SIZE, CtlText(c));
    return start < 0 || line < 0 ? 1 : 0;
}

int CIMEXTEXTTableFlds::EntryToDlog(WINDOW Win, int No)
{
    const auto* fld = static_cast<const unsigned char*>(Data(No));
    if (!fld)
        return 0;
    mChooserChanged = false;
    if (const WINDOW c = Ctl(Win, kFldChooser); c != NULL_WIN) {
        xvt_list_clear(c);
        (void)xvt_list_add(c, -1, GetStr1(kTxtNoField));
        const std::string name = GetText(fld, FLD_FLDREF_AT, kFldNameSize);
        int sel = 0;
        if (CDbObj* db = TypeTable(Typ()))
            for (int16_t n = 1; n <= db->FldCount(); ++n) {
                (void)xvt_list_add(c, -1, db->FldName(n));
                if (name == db->FldName(n))
                    sel = n;
            }
        xvt_list_set_sel(c, sel, true);
    }
    const int start = GetI16(fld, FLD_START_AT), end = GetI16(fld, FLD_END_AT), line = GetI16(fld, FLD_LINE_AT);
    SetValue(Win, kStart, start + 1);
    SetValue(Win, kEnd, end);
    SetValue(Win, kLine, ByTitle() ? line : line + 1);
    if (!Delimited())
        SetValue(Win, kLength, end - start);
    if (const WINDOW c = Ctl(Win, kTitle); c != NULL_WIN) {
        SetCtlText(c, GetText(fld, FLD_TITLE_AT, FLD_TITLE_SIZE));
        SetEditTextLimit(c, 39);
    }
    ShowImexFldSummary(Win, FldOptions(No));
    return 0;
}

void CIMEXTEXTTableFlds::UpdateButtons(WINDOW Win, int No)
{
    CIMEXTableDef::UpdateButtons(Win, No);
    const bool sel = No >= 0 && No < Count();
    const bool fixed = !Delimited();
    EnableCtls(Win, sel, {6000, kFldChooser, 105, kStart, 305, kTitle, 1253, 601});
    EnableCtls(Win, sel && fixed, {405, kEnd, 306, 110, kLength});
    EnableCtls(Win, sel && (LinesPerRecord() > 1 || ByTitle()), {107, kLine, 307, 1207});
    int s = -1, e = -1, first = -1, last = -1;
    const bool marked = mDefWin && mDefWin->SelectedRange(s, e, first, last) == 1;
    EnableCtls(Win, marked, {kTakeRange});
    const bool lineOk =
        Format() == IMEXNET_FORMAT_TAGGED || Checked(Win, kOwnHeader) || Checked(Win, kNoSection);
    EnableCtls(Win, marked && lineOk, {kTakeLine});
}
