// House numbers: parsing, order, the pipe's four range fields and the
// location of a house number within them.
#include "SOURCE/tools/HouseNumbers.h"

#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CDbObj.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

int LetterCode(char c)
{
    const int code = std::toupper(static_cast<unsigned char>(c));
    return code <= 64 ? 0 : code;
}

bool IsBlankText(const char* text)
{
    for (; *text; ++text)
        if (!std::strchr(" .\t\r\n", *text))
            return false;
    return true;
}

const char* SkipBlanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// A side of a record read from its fields: the greater of the two ends
// takes the letter 'X' when it has none.
void MarkUpperEnd(CHausNo& beg, CHausNo& end)
{
    CHausNo& upper = end.Number >= beg.Number ? end : beg;
    if (upper.Letter == 0)
        upper.Letter = 'X';
}

bool Between(const CHausNo& a, const CHausNo& n, const CHausNo& b)
{
    return (a <= n && n <= b) || (b <= n && n <= a);
}

} // namespace

CHausNo CHausNo::FromNumber(int32_t Number, int Letter)
{
    return CHausNo{Number, Letter <= 64 ? 0 : std::toupper(Letter), 1};
}

CHausNo CHausNo::FromText(const char* Text)
{
    CHausNo no;
    if (!Text)
        return no;
    const char* p = SkipBlanks(Text);
    no.Valid = IsBlankText(p) || *p == '(' ? 0 : 1;
    if (*p == '(')
        ++p;
    const char* digits = p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    no.Number = p > digits ? int32_t(std::strtol(digits, nullptr, 10)) : 0;
    while (*p && !std::isalnum(static_cast<unsigned char>(*p)))
        ++p;
    no.Letter = *p && std::toupper(static_cast<unsigned char>(*p)) >= 'A' ? LetterCode(*p) : 0;
    if (no.Number < 1)
        no.Valid = 0;
    return no;
}

CHausNo CHausNo::FromTexts(const char* Number, const char* Suffix)
{
    CHausNo no;
    const char* n = SkipBlanks(Number ? Number : "");
    const char* s = SkipBlanks(Suffix ? Suffix : "");
    no.Number = int32_t(std::strtol(n, nullptr, 10));
    no.Letter = *s ? LetterCode(*s) : 0;
    no.Valid = (IsBlankText(n) && IsBlankText(s)) || *n == '(' || no.Number <= 0 ? 0 : 1;
    return no;
}

bool operator<(const CHausNo& a, const CHausNo& b)
{
    return a.Number < b.Number || (a.Number == b.Number && a.Letter < b.Letter);
}

bool operator==(const CHausNo& a, const CHausNo& b)
{
    return a.Number == b.Number && a.Letter == b.Letter;
}

int CLeiHausNoRec::HasNumber() const
{
    return RBeg.Valid || LBeg.Valid || REnd.Valid || LEnd.Valid ? 1 : 0;
}

CHausNo& CLeiHausNoRec::Oriented(int Right, int AtEnd)
{
    if (Right)
        return AtEnd ? (Inverted ? LBeg : REnd) : (Inverted ? LEnd : RBeg);
    return AtEnd ? (Inverted ? RBeg : LEnd) : (Inverted ? REnd : LBeg);
}

const char* CLeiHausNoRec::OrientedField(int Right, int AtEnd) const
{
    if (Right)
        return AtEnd ? (Inverted ? "LBEGNO" : "RENDNO") : (Inverted ? "LENDNO" : "RBEGNO");
    return AtEnd ? (Inverted ? "RBEGNO" : "LENDNO") : (Inverted ? "RENDNO" : "LBEGNO");
}

LeiHausNoCols FindLeiHausNoCols(CDbObj* Table)
{
    if (!Table)
        return {};
    return {Table->FldNo("RBEGNO"), Table->FldNo("LBEGNO"), Table->FldNo("RENDNO"), Table->FldNo("LENDNO")};
}

CLeiHausNoRec LeiHausNosFromTexts(int32_t Pipe, const char* RBeg, const char* LBeg, const char* REnd,
                                  const char* LEnd)
{
    CLeiHausNoRec rec;
    rec.Pipe = Pipe;
    rec.RBeg = CHausNo::FromText(RBeg);
    rec.LBeg = CHausNo::FromText(LBeg);
    rec.REnd = CHausNo::FromText(REnd);
    rec.LEnd = CHausNo::FromText(LEnd);
    MarkUpperEnd(rec.RBeg, rec.REnd);
    MarkUpperEnd(rec.LBeg, rec.LEnd);
    return rec;
}

CLeiHausNoRec ReadLeiHausNos(CDbObj* Table, const LeiHausNoCols& Cols, int32_t Pipe)
{
    char texts[4][256] = {};
    const int16_t cols[4] = {Cols.RBeg, Cols.LBeg, Cols.REnd, Cols.LEnd};
    for (int i = 0; i < 4; ++i)
        if (Table && cols[i] > 0)
            Table->GetText(cols[i], texts[i]);
    return LeiHausNosFromTexts(Pipe, texts[0], texts[1], texts[2], texts[3]);
}

float HausNoPosition(const CHausNo& Start, const CHausNo& End, const CHausNo& No, int SameDirection)
{
    const double d = End.Number == Start.Number ? 1.0 : double(End.Number - Start.Number);
    double f = double(No.Number - Start.Number) / d;
    if (No.Letter != 0 && gOptnVer.ConstTeilHausOffset != 0) {
        const double o = double(gOptnVer.ConstTeilHausOffset + 1) * (SameDirection ? 0.5 : 1.0);
        f += double(No.Letter - 64) / d / o;
    }
    const double g =
        End.Number == Start.Number ? 1.0 : 1.0 / (std::abs(d) + 1.0) * (SameDirection ? 2.0 : 1.0);
    return float((g / 2 + (1 - g) * f) * 100);
}

int LocateHausNo(const CLeiHausNoRec& Rec, const CHausNo& No, float* Position, int* Side)
{
    const CHausNo& rs = Rec.RightStart();
    const CHausNo& re = Rec.RightEnd();
    const CHausNo& ls = Rec.LeftStart();
    const CHausNo& le = Rec.LeftEnd();
    int same = (rs < re) == (ls < le) ? 1 : 0;
    if ((rs.Number == 0 && re.Number == 0) || (ls.Number == 0 && le.Number == 0))
        same = 1;
    const CHausNo* start = nullptr;
    const CHausNo* end = nullptr;
    int side = 0;
    if (Between(rs, No, re) && (!same || No.IsEven() == rs.IsEven())) {
        start = &rs;
        end = &re;
    } else if (Between(ls, No, le) && (!same || No.IsEven() == ls.IsEven())) {
        start = &ls;
        end = &le;
        side = 1;
    } else {
        return 0;
    }
    if (Position)
        *Position = HausNoPosition(*start, *end, No, same);
    if (Side)
        *Side = side;
    return 1;
}
