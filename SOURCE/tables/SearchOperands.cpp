// Comparison operands and field conditions of the record search, the
// filters and the display styles.
#include "SOURCE/tables/SearchOperands.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr int kTextSize = 256;

// Upper-cased, trimmed copy of a text (blanks and tabs).
std::string Prepared(const char* text)
{
    char buf[kTextSize];
    StrCopyN(buf, text ? text : "", sizeof buf);
    for (char* p = buf; *p; ++p)
        *p = char(std::toupper(static_cast<unsigned char>(*p)));
    TrimBlanks(buf);
    return buf;
}

int TextMatch(const std::string& v, const std::string& s, int operand, int& start, int& end)
{
    const int vLen = int(v.size());
    const int sLen = int(s.size());
    switch (operand) {
    case OP_EQUAL: return WildcardMatch(s.c_str(), v.c_str()) == 0 ? 1 : 0;
    case OP_NOTEQUAL: return WildcardMatch(s.c_str(), v.c_str()) == 0 ? 0 : 1;
    case OP_CONTAINS:
    case OP_NOTCONTAINS: {
        const size_t at = v.find(s);
        if (at != std::string::npos) {
            start = int(at);
            end = int(at) + sLen;
        }
        return (at != std::string::npos) == (operand == OP_CONTAINS) ? 1 : 0;
    }
    case OP_BEGINS:
    case OP_NOTBEGINS: {
        const bool begins = v.compare(0, s.size(), s) == 0;
        start = 0;
        end = sLen;
        return begins == (operand == OP_BEGINS) ? 1 : 0;
    }
    case OP_ENDS:
    case OP_NOTENDS: {
        // The tail as long as the search text; the whole value when it is
        // shorter.
        const int from = sLen > vLen ? 0 : vLen - sLen;
        const bool ends = v.compare(size_t(from), std::string::npos, s) == 0;
        start = from;
        end = vLen;
        return ends == (operand == OP_ENDS) ? 1 : 0;
    }
    default:
        InternalError(nullptr, 0, __FILE__, __LINE__);
        return 0;
    }
}

bool IsNumFld(CDbObj* table, int16_t No)
{
    return table->FldTyp(No) == NUMFLD;
}

// The value formatted with the field's output format (width, decimals).
std::string Formatted(CDbObj* table, int16_t No, double v)
{
    char buf[kTextSize];
    std::snprintf(buf, sizeof buf, "%*.*f", table->FldLen(No, 0), table->FldDec(No), v);
    return buf;
}

bool ZeroText(std::string text)
{
    for (char& c : text)
        if (c == '-')
            c = ' ';
    return IsZeroNumberText(text.c_str()) != 0;
}

bool PrecisionEqual(CDbObj* table, int16_t No, double v, double x)
{
    if (std::fabs(v - x) >= std::pow(10.0, -table->FldDec(No)))
        return false;
    const std::string a = Formatted(table, No, v);
    const std::string b = Formatted(table, No, x);
    return a == b || (ZeroText(a) && ZeroText(b));
}

// -1 when the cache type is unknown ("Case Invalid"), else the comparison
// result of v against x: -1 less, 0 equal, 1 greater (encoded as 0..2).
int CompareByCache(int cacheTyp, double v, double x, int& order)
{
    switch (cacheTyp) {
    case TYPSHORT:
    case TYPLONG: {
        const int32_t a = int32_t(v);
        const int32_t b = int32_t(x);
        order = a < b ? -1 : (a > b ? 1 : 0);
        return 0;
    }
    case TYPFLOAT: {
        const float a = float(v);
        const float b = float(x);
        order = a < b ? -1 : (a > b ? 1 : 0);
        return 0;
    }
    case TYPNONE:
    case TYPDOUBLE:
    case TYPLDOUBLE:
        order = v < x ? -1 : (v > x ? 1 : 0);
        return 0;
    default:
        InternalError(nullptr, 0, __FILE__, __LINE__);
        return -1;
    }
}

int NumberMatch(CDbObj* table, int16_t No, int operand, double x)
{
    const double v = table->GetDouble(No);
    auto* virt = dynamic_cast<CVirtualDb*>(table);
    const bool cached = virt && virt->Arr(No) != nullptr;
    const int cacheTyp = cached ? virt->SizeTyp(No) : TYPNONE;
    const bool precEq = cached && PrecisionEqual(table, No, v, x);
    int order = 0;
    if (CompareByCache(cacheTyp, v, x, order) != 0)
        return 0;
    switch (operand) {
    case OP_EQUAL: return precEq || order == 0 ? 1 : 0;
    case OP_NOTEQUAL: return !precEq && order != 0 ? 1 : 0;
    case OP_LESS: return order < 0 ? 1 : 0;
    case OP_LESSEQ: return precEq || order <= 0 ? 1 : 0;
    case OP_GREATEREQ: return precEq || order >= 0 ? 1 : 0;
    case OP_GREATER: return order > 0 ? 1 : 0;
    default: return 0;
    }
}

const char* LayerFldName()
{
    static const std::string name = [] {
        CFldMap map(0);
        return std::string(map.Layer().Name());
    }();
    return name.c_str();
}

} // namespace

int MatchesByOperand(const char* value, const char* search, int operand, int* start, int* end)
{
    const std::string v = Prepared(value);
    const std::string s = Prepared(search);
    int from = 0;
    int to = int(v.size());
    int result = 0;
    if (operand >= OP_LESS && operand <= OP_GREATER) {
        const double a = std::atof(v.c_str());
        const double b = std::atof(s.c_str());
        result = operand == OP_LESS ? a < b : operand == OP_LESSEQ ? a <= b : operand == OP_GREATEREQ ? a >= b : a > b;
    } else {
        result = TextMatch(v, s, operand, from, to);
    }
    if (start)
        *start = from;
    if (end)
        *end = to;
    return result;
}

int MatchesByOperand(const char* value, const char* search, int operand)
{
    return MatchesByOperand(value, search, operand, nullptr, nullptr);
}

int MatchFld(CDbObj* table, int16_t No, int numeric, int operand, const char* search, double searchValue)
{
    if (!table)
        return 0;
    char compare[kTextSize];
    StrCopyN(compare, search ? search : "", sizeof compare);
    CFldRef tagRef;
    if (ParseFldTag(table, compare, &tagRef, nullptr) == 1) {
        const int16_t other = tagRef.FldNo();
        table->GetText(other, compare);
        if (IsNumFld(table, other))
            searchValue = table->GetDouble(other);
    }
    char value[kTextSize] = "";
    if (IsTagFld(table, No, compare)) {
        table->GetText(No, value);
        ProjectIdToTitle(value);
        return MatchesByOperand(value, compare, operand);
    }
    if (numeric && IsNumFld(table, No) && operand < NUM_OPERANDS)
        return NumberMatch(table, No, operand, searchValue);
    table->GetText(No, value);
    return MatchesByOperand(value, compare, operand);
}

void WriteSearchFld(const SearchFld& e, unsigned char* out)
{
    const auto put16 = [&](size_t at, int16_t v) {
        out[at] = uint8_t(uint16_t(v) & 0xff);
        out[at + 1] = uint8_t(uint16_t(v) >> 8);
    };
    put16(0, e.FldNo);
    put16(2, e.AnyOf);
    put16(4, e.IsNumeric);
    put16(6, e.Operand);
    uint64_t bits = 0;
    std::memcpy(&bits, &e.Value, sizeof bits);
    for (size_t i = 0; i < 8; ++i)
        out[8 + i] = uint8_t(bits >> (8 * i));
    std::memcpy(out + 16, e.Text, sizeof e.Text);
}

void ReadSearchFld(const unsigned char* in, SearchFld& e)
{
    const auto get16 = [&](size_t at) { return int16_t(uint16_t(in[at] | (in[at + 1] << 8))); };
    e.FldNo = get16(0);
    e.AnyOf = get16(2);
    e.IsNumeric = get16(4);
    e.Operand = get16(6);
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i)
        bits |= uint64_t(in[8 + i]) << (8 * i);
    std::memcpy(&e.Value, &bits, sizeof bits);
    std::memcpy(e.Text, in + 16, sizeof e.Text);
    e.Text[sizeof e.Text - 1] = 0;
}

int FailsSearchFlds(CDbObj* table, const SearchFld* list, int count)
{
    if (!list || count < 2)
        return 0;
    return FailsCondList(list, count, list[1].AnyOf != 0, [table](const SearchFld& e) {
        return e.FldNo == 0 ? -1 : MatchFld(table, e.FldNo, e.IsNumeric, e.Operand, e.Text, e.Value);
    });
}

char* OperandText(int number, char* buffer)
{
    return LoadResString(OPERAND_TEXT_BASE + number, buffer, 64);
}

int OperandIndex(const char* text, int numbersOnly, int quiet)
{
    char wanted[kTextSize];
    StrCopyN(wanted, text ? text : "", sizeof wanted);
    TrimBlanks(wanted);
    const int count = numbersOnly ? NUM_OPERANDS : ALL_OPERANDS;
    std::string list;
    for (int i = 0; i < count; ++i) {
        char op[64];
        OperandText(i, op);
        if (strcasecmp(op, wanted) == 0)
            return i;
        list += op;
        list += ' ';
    }
    if (!quiet)
        MessageDlog(GetStr1(1251), wanted, list.c_str(), numbersOnly ? "Num." : "Text");
    return -1;
}

int OperandNeedsRange(const char* operand)
{
    const int op = OperandIndex(operand, 0, 1);
    return op == OP_CONTAINS || op == OP_BEGINS || op == OP_ENDS ? 1 : 0;
}

const char* FindOperandInText(const char* text, int* operand, int* length)
{
    const char* found = nullptr;
    int bestOp = -1;
    int bestLen = 0;
    for (int i = 0; text && i < NUM_OPERANDS; ++i) {
        char op[64];
        OperandText(i, op);
        const int len = int(std::strlen(op));
        const char* at = len > bestLen ? std::strstr(text, op) : nullptr;
        if (at) {
            found = at;
            bestOp = i;
            bestLen = len;
        }
    }
    if (operand)
        *operand = bestOp;
    if (length)
        *length = bestLen;
    return found;
}

char* MakeFldTag(char* buffer, size_t size)
{
    const std::string name = buffer;
    std::snprintf(buffer, size, "%s%s%s", SEARCHFLD_START_TAG, name.c_str(), SEARCHFLD_END_TAG);
    return buffer;
}

int ParseFldTag(CDbObj* table, const char* text, CFldRef* ref, char* display)
{
    const size_t startLen = std::strlen(SEARCHFLD_START_TAG);
    if (!table || !text || std::strncmp(text, SEARCHFLD_START_TAG, startLen) != 0)
        return 0;
    const char* name = text + startLen;
    const char* p = std::strpbrk(name, SEARCHFLD_END_TAG);
    if (!p || std::strcmp(p, SEARCHFLD_END_TAG) != 0) {
        AssertFailed("! strcmp(p, SEARCHFLD_END_TAG)", __FILE__, __LINE__);
        return 0;
    }
    const std::string fldName(name, size_t(p - name));
    const CFldRef found(fldName.c_str(), int(table->FldNo(fldName.c_str())));
    if (ref)
        *ref = found;
    if (found.FldNo() > 0) {
        if (display)
            std::snprintf(display, kTextSize, "<%s>", table->FldLabel(found.FldNo()));
        return 1;
    }
    if (display)
        std::snprintf(display, kTextSize, GetStr1(3589), fldName.c_str());
    return -1;
}

int SearchValueOf(const char* text, double* value, char type)
{
    *value = 0;
    if (type == DATEFLD) {
        char date[kTextSize];
        StrCopyN(date, text ? text : "", sizeof date);
        if (IsValidDateText(date, 1, nullptr) && DateTextToDbfEx(date, sizeof date, 1, nullptr) == 0)
            *value = dbfdayno(date);
    } else if (type == NUMFLD) {
        *value = std::atof(text ? text : "");
    }
    return 0;
}

int IsTagFld(CDbObj* table, int16_t No, const char* search)
{
    if (!gOptnEdi.ResolveTagFields || IsNumeric(search ? search : ""))
        return 0;
    if (!gNetzMngr || !gNetzMngr->Data() || gNetzMngr->Data()->ProjectMap().Count() == 0)
        return 0;
    const char* name = table->FldName(No);
    return name && strcasecmp(name, LayerFldName()) == 0 ? 1 : 0;
}

int CheckSearchValue(CDbObj* table, int16_t No, const char* search, int quiet)
{
    if (No == 0) {
        if (!quiet)
            MessageDlogTxt(1248);
        return -1;
    }
    if (!table->FldNoValid(No, 1)) {
        if (!quiet)
            MessageDlog(GetStr1(1249), int(No));
        return -1;
    }
    if (table->FldIsDate(No))
        return IsValidDateText(search, quiet, nullptr) ? 0 : -1;
    if (!IsNumFld(table, No))
        return 0;
    if (IsNumeric(search) || IsTagFld(table, No, search) || ParseFldTag(table, search, nullptr, nullptr) == 1)
        return 0;
    if (!quiet)
        MessageDlog(GetStr1(1250), search);
    return -1;
}
