// How one value travels from a sending to a receiving field: the options
// of both fields applied in order (number, search and replace, factor,
// offset, prefix and postfix, dates, appending), the measure of its length,
// keeping existing and skipping empty values; and single values of a table
// read and written by field reference.
#include "SOURCE/imex/ImexTable.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/imex/ImexDates.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexSummaries.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int sgImexDateIsUTC = 0;
int sgImexFldIsDate = 0;

namespace {

constexpr const char* kDefaultDateFmt = "DD.MM.YYYY HH:UU:SS";

void RewriteNumber(IMEXValueBlock& Block)
{
    char text[512];
    if (Block.Decimals > 0)
        std::snprintf(text, sizeof text, "%0.*lf", Block.Decimals, Block.Number);
    else
        std::snprintf(text, sizeof text, "%lf", Block.Number);
    Block.SetText(text);
}

void MultiplyValue(IMEXValueBlock& Block, double X)
{
    if (!Block.HasNumber()) {
        Block.NumberFromText();
        Block.Flags |= IMEXVAL_NUMBER;
    }
    Block.Number *= X;
    RewriteNumber(Block);
}

void AddToValue(IMEXValueBlock& Block, double X)
{
    if (!Block.HasNumber()) {
        Block.NumberFromText();
        Block.Flags |= IMEXVAL_NUMBER;
    }
    Block.Number += X;
    RewriteNumber(Block);
}

// Search and replace with pattern i of Fld: a regular expression, or a
// plain text replaced ignoring case. A replacement that fails is logged and
// leaves the text.
void RegExReplace(IMEXValueBlock& Block, const CIMEXFld* Fld, int i)
{
    if (!Fld || !Fld->Optns())
        return;
    const std::string pattern = Fld->SearchPattern(i);
    if (pattern.empty())
        return;
    const std::string replacement = Fld->Replacement(i);
    if (Fld->UsesRegex()) {
        const CImexRegex* compiled = Fld->Pattern(i);
        if (!compiled)
            return;
        std::string replaced;
        if (!compiled->ReplaceAll(Block.Text, replacement, replaced)) {
            CurLogPrintf(LOG_ERROR, "Regular Expression replace \"%s\"->\"%s\" failed on \"%.200s\"\n", pattern.c_str(),
                         replacement.c_str(), Block.Text.c_str());
            return;
        }
        Block.SetText(replaced);
    } else {
        std::vector<char> text(IMEXVAL_MAXTEXT + 1, 0);
        std::memcpy(text.data(), Block.Text.data(), Block.Text.size());
        StrReplaceAllNoCase(text.data(), text.size(), pattern.c_str(), replacement.c_str());
        Block.SetText(text.data());
    }
    Block.NumberFromText();
}

int IsNumericOrEmpty(const std::string& Text)
{
    return Text.empty() || IsNumeric(Text.c_str()) ? 1 : 0;
}

// The fixed texts of one field around the value; false when it has none.
bool Frame(IMEXValueBlock& Block, const CIMEXFld* Fld)
{
    if (!Fld)
        return false;
    const std::string prefix = Fld->Prefix();
    const std::string postfix = Fld->Postfix();
    if (prefix.empty() && postfix.empty())
        return false;
    Block.SetText(prefix + Block.Text + postfix);
    Block.NumberFromText();
    if (!IsNumericOrEmpty(prefix) || !IsNumericOrEmpty(postfix))
        Block.Flags = IMEXVAL_TEXT;
    return true;
}

std::string DateFmtOf(const CIMEXFld* Fld)
{
    const std::string fmt = Fld->DateFmt();
    return fmt.empty() ? kDefaultDateFmt : fmt;
}

} // namespace

// An existing text with flag 0x4 is cut after its first blank; a date
// overlays the existing text where its characters are not '*'.
void AppendValue(IMEXValueBlock& Existing, const IMEXValueBlock& New)
{
    if (Existing.Flags & IMEXVAL_CUTATBLANK) {
        const size_t blank = Existing.Text.find(' ');
        if (blank != std::string::npos)
            Existing.Text.resize(blank + 1);
    }
    Existing.Number += New.Number;
    Existing.State |= New.State;
    if (sgImexFldIsDate) {
        if (Existing.Text.size() < New.Text.size())
            Existing.Text.resize(New.Text.size(), ' ');
        for (size_t k = 0; k < New.Text.size(); ++k)
            if (New.Text[k] != '*')
                Existing.Text[k] = New.Text[k];
    } else {
        Existing.SetText(Existing.Text + New.Text);
    }
}

int CIMEXTable::ApplyFldOptions(IMEXValueBlock& Block, CIMEXFld* Recv, CIMEXFld* Send, int* RecvPos)
{
    if ((Recv && Recv->IsNumberOpt()) || (Send && Send->IsNumberOpt())) {
        std::vector<char> text(Block.Text.begin(), Block.Text.end());
        text.push_back(0);
        KeepNumericChars(text.data());
        Block.SetText(text.data());
        Block.NumberFromText();
    }
    for (const CIMEXFld* fld : {static_cast<const CIMEXFld*>(Recv), static_cast<const CIMEXFld*>(Send)})
        for (int i = 0; i < IMEXFLD_PATTERNS; ++i)
            RegExReplace(Block, fld, i);
    if (Send && Send->Factor() != 0.0)
        MultiplyValue(Block, 1.0 / Send->Factor());
    else if (Recv && Recv->Factor() != 0.0)
        MultiplyValue(Block, Recv->Factor());
    if (Send && Send->Offset() != 0.0)
        AddToValue(Block, -Send->Offset());
    else if (Recv && Recv->Offset() != 0.0)
        AddToValue(Block, Recv->Offset());
    if (!Frame(Block, Send))
        Frame(Block, Recv);
    const int appendMode = Recv && Send && RecvPos && Send->AppendsValue();
    if (Send && Send->IsDateOpt())
        Block.SetText(DateFromUserFmt(Block.Text, DateFmtOf(Send), appendMode));
    else if (Recv && Recv->IsDateOpt())
        Block.SetText(DateToUserFmt(Block.Text, DateFmtOf(Recv)));
    if (!appendMode)
        return 0;
    IMEXValueBlock existing;
    Recv->Get(RecvPos, existing, IMEXTYPESTRING);
    AppendValue(existing, Block);
    existing.Flags = Block.Flags;
    Block = existing;
    return 0;
}

// Whether Recv already holds a value that is not blank.
int CIMEXTable::KeepsExistingValue(CIMEXFld* Recv, int* RecvPos)
{
    IMEXValueBlock current;
    Recv->Get(RecvPos, current, IMEXTYPESTRING);
    return current.HasText() && !IsBlankStr(current.Text.c_str()) ? 1 : 0;
}

int CIMEXTable::TransferField(int* RecvPos, int* Pos, CIMEXFld* Recv, CIMEXFld* Send, CIMEXTable* /*Sender*/)
{
    IMEXValueBlock block;
    sgImexDateIsUTC = (Send && Send->IsDateUTC()) || Recv->IsDateUTC();
    if (!sgImexDateIsUTC && mParent && mParent->ShowSourceInProgress()) {
        const CFldRef ref = Recv->FldRef();
        for (CIMEXFld* later = GetFldByZOLVEXID(ref, Recv, 0); later && !sgImexDateIsUTC;
             later = GetFldByZOLVEXID(ref, later, 0))
            sgImexDateIsUTC = later->IsDateUTC();
    }
    sgImexFldIsDate = (Send && Send->IsDateOpt()) || Recv->IsDateOpt();
    if (Send && !IsConstFldName(Send->FldName()))
        Send->Get(Pos, block, Recv->Typ());
    ApplyFldOptions(block, Recv, Send, RecvPos);
    int length = int(block.Text.size());
    if (Recv->Typ() == IMEXTYPENUM) {
        char text[512];
        const double number = block.HasNumber() ? block.Number : std::atof(block.Text.c_str());
        std::snprintf(text, sizeof text, "%*.*f", std::max(Recv->Width(), 0),
                      Recv->Decimals() >= 0 ? Recv->Decimals() : 6, number);
        length = int(std::strlen(text));
    }
    Recv->NoteLength(length);
    if (Send && Send->KeepsExisting() && KeepsExistingValue(Recv, RecvPos))
        return 0;
    if (Send && Send->SkipsEmpty() && IsBlankStr(block.Text.c_str()))
        return 0;
    return Recv->Put(RecvPos, block);
}

CIMEXFld* CIMEXTable::FirstFldOf(const CFldRef& Ref, int Quiet)
{
    return GetFldByZOLVEXID(Ref, nullptr, Quiet ? 0 : 1);
}

std::string CIMEXTable::GetFldText(int* Pos, CFldRef Ref)
{
    IMEXValueBlock result;
    for (CIMEXFld* fld = GetFldByZOLVEXID(Ref, nullptr, 0); fld; fld = GetFldByZOLVEXID(Ref, fld, 0)) {
        IMEXValueBlock block;
        fld->Get(Pos, block, IMEXTYPESTRING);
        ApplyFldOptions(block, fld, nullptr, Pos);
        if (fld->AppendsValue())
            AppendValue(result, block);
        else
            result = block;
    }
    return result.Text;
}

double CIMEXTable::GetFldNum(int* Pos, CFldRef Ref)
{
    CIMEXFld* fld = FirstFldOf(Ref, 0);
    if (!fld)
        return -1;
    IMEXValueBlock block;
    if (fld->Get(Pos, block, IMEXTYPENUM) != 0) {
        ZLX_ASSERT(!"! myFld->Get(Rec, &Block, IMEXTYPENUM)");
        return -1;
    }
    ApplyFldOptions(block, fld, nullptr, Pos);
    return std::atof(block.Text.c_str());
}

int CIMEXTable::PutFldText(int* Pos, CFldRef Ref, const char* Text, int Quiet)
{
    if (!Pos)
        return 0;
    CIMEXFld* fld = FirstFldOf(Ref, Quiet);
    if (!fld)
        return -1;
    IMEXValueBlock block;
    block.Flags = IMEXVAL_TEXT;
    block.SetText(Text ? Text : "");
    return fld->Put(Pos, block);
}

int CIMEXTable::PutFldNum(int* Pos, CFldRef Ref, double Value, int Quiet)
{
    if (!Pos)
        return 0;
    CIMEXFld* fld = FirstFldOf(Ref, Quiet);
    if (!fld)
        return -1;
    IMEXValueBlock block;
    block.Flags = IMEXVAL_NUMBER;
    block.Number = Value;
    block.Decimals = -1;
    char text[512];
    std::snprintf(text, sizeof text, "%f", Value);
    block.SetText(text);
    return fld->Put(Pos, block);
}
