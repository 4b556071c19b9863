// The exchange field's own data: construction and copy, the option
// accessors and the compiled search patterns.
#include "SOURCE/imex/ImexFld.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"

#include <algorithm>
#include <strings.h>

using namespace imexopt;

int CIMEXFld::sRecCountWarned = 0;

CIMEXFld::CIMEXFld(const CFldRef& Ref, const char* Name, int Typ, int Width, int Decimals, unsigned char* Optns)
    : mFldRef(Ref), mName(Name ? Name : ""), mTyp(Typ), mWidth(Width), mDecimals(Decimals), mOptns(Optns)
{
    CompileRegExps();
}

CIMEXFld::CIMEXFld(const CIMEXFld& Other)
    : mPatterns(Other.mPatterns), mFldRef(Other.mFldRef), mName(Other.mName), mTyp(Other.mTyp),
      mWidth(Other.mWidth), mDecimals(Other.mDecimals), mLongestOverflow(Other.mLongestOverflow),
      mTitle(Other.mTitle), mUnit(Other.mUnit), mOptns(Other.mOptns), mOwner(Other.mOwner)
{
}

int CIMEXFld::IsSameFld(const CIMEXFld* Other) const
{
    return Other && strcasecmp(mName.c_str(), Other->FldName()) == 0 && mTyp == Other->Typ() ? 1 : 0;
}

void CIMEXFld::SetOptns(unsigned char* Optns)
{
    mOptns = Optns;
    CompileRegExps();
}

int CIMEXFld::AppendsValue() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_APPEND_AT) : 0;
}

int CIMEXFld::ConditionFlag() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_CONDITION_AT) : 0;
}

int CIMEXFld::IsDateUTC() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_UTC_AT) : 0;
}

int CIMEXFld::IsNumberOpt() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_NUMBER_AT) : 0;
}

int CIMEXFld::IsDateOpt() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_DATE_AT) : 0;
}

int CIMEXFld::KeepsExisting() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_KEEP_AT) : 0;
}

int CIMEXFld::SkipsEmpty() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_SKIPEMPTY_AT) : 0;
}

int CIMEXFld::UsesRegex() const
{
    return mOptns ? imexrec::GetI16(mOptns, FOPT_REGEX_AT) : 0;
}

// 0 and 1 mean no factor.
double CIMEXFld::Factor() const
{
    return mOptns && HasFactor(mOptns) ? imexrec::GetF32(mOptns, FOPT_MULTIPLY_AT) : 0.0;
}

double CIMEXFld::Offset() const
{
    return mOptns ? imexrec::GetF32(mOptns, FOPT_OFFSET_AT) : 0.0;
}

std::string CIMEXFld::DateFmt() const
{
    return mOptns ? imexrec::GetText(mOptns, FOPT_DATEFMT_AT, FOPT_DATEFMT_SIZE) : std::string();
}

std::string CIMEXFld::SearchPattern(int i) const
{
    if (!mOptns || i < 0 || i >= FOPT_PATTERN_COUNT)
        return std::string();
    return imexrec::GetText(mOptns, FOPT_PATTERNS_AT + i * int(FOPT_PATTERN_SIZE), FOPT_PATTERN_SIZE);
}

std::string CIMEXFld::Replacement(int i) const
{
    if (!mOptns || i < 0 || i >= FOPT_PATTERN_COUNT)
        return std::string();
    return imexrec::GetText(mOptns, FOPT_REPLACEMENTS_AT + i * int(FOPT_PATTERN_SIZE), FOPT_PATTERN_SIZE);
}

const CImexRegex* CIMEXFld::Pattern(int i) const
{
    if (i < 0 || i >= IMEXFLD_PATTERNS || !mPatterns[size_t(i)].IsCompiled())
        return nullptr;
    return &mPatterns[size_t(i)];
}

void CIMEXFld::NoteLength(int Length)
{
    if (mWidth > 0 && Length > mWidth)
        mLongestOverflow = std::max(mLongestOverflow, Length);
}

// Each pattern is compiled once, when the field is built; a pattern that
// does not compile is reported and the ones after it stay uncompiled.
void CIMEXFld::CompileRegExps()
{
    for (auto& pattern : mPatterns)
        pattern.Clear();
    if (!UsesRegex())
        return;
    for (int i = 0; i < IMEXFLD_PATTERNS; ++i) {
        const std::string text = SearchPattern(i);
        if (!text.empty() && !mPatterns[size_t(i)].Compile(text)) {
            MessageDlog("Invalid Regular Expression \"%s\" in Fld \"%s\"", text.c_str(), mFldRef.Name());
            return;
        }
    }
}

int CheckRegEx(const char* Pattern)
{
    CImexRegex compiled;
    if (compiled.Compile(Pattern ? Pattern : ""))
        return 1;
    TraceMsg(1, "Invalid RegEx: \"%s\"\n", Pattern ? Pattern : "");
    return 0;
}
