// One value of a text record: taken out of its line (a delimited field,
// fixed columns or the text behind a keyword) and put back, numbers with
// the file's decimal separator, texts between the string delimiters.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

using namespace imextext;

std::string TxtFldTrim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

// The start of line n of a record, or npos when it has fewer lines.
size_t TxtFldLineStart(const std::string& Rec, int n)
{
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = Rec.find('\n', at);
        if (at == std::string::npos)
            return at;
        ++at;
    }
    return at;
}

void TxtFldPutRef(unsigned char* Def, const CFldRef& Ref)
{
    PutText(Def, FLD_FLDREF_AT, FLD_FLDREF_NAME_SIZE, Ref.Name());
    PutI16(Def, FLD_FLDREF_AT + int(FLD_FLDREF_NAME_SIZE), Ref.FldNo());
}

CFldRef TxtFldRefOf(const unsigned char* Def)
{
    CFldRef ref;
    ref.Set(GetText(Def, FLD_FLDREF_AT, FLD_FLDREF_NAME_SIZE).c_str(),
            int16_t(GetI16(Def, FLD_FLDREF_AT + int(FLD_FLDREF_NAME_SIZE))));
    return ref;
}

const unsigned char* TxtFldCopied(CTEXTFldDefHolder& Holder, const unsigned char* Def)
{
    if (Def)
        std::memcpy(Holder.mDef.data(), Def, Holder.mDef.size());
    return Holder.mDef.data();
}

// A number's text as the C library reads it: thousands separators dropped,
// the decimal separator made a point, a time's colon a point, trimmed.
std::string TxtFldNumberText(std::string Text, const std::string& DecimalSep)
{
    const char sep = DecimalSep.empty() ? '.' : DecimalSep[0];
    if (sep != '.') {
        std::erase(Text, '.');
        std::replace(Text.begin(), Text.end(), sep, '.');
    }
    if (sep != ',')
        std::erase(Text, ',');
    std::replace(Text.begin(), Text.end(), ':', '.');
    return TxtFldTrim(Text);
}

// A number read from a text (see TxtFldNumberText).
double TxtFldNumber(const std::string& Text, const std::string& DecimalSep)
{
    return std::atof(TxtFldNumberText(Text, DecimalSep).c_str());
}

// Whether Text is a whole number as TxtFldNumber reads it.
bool TxtFldIsNumber(const std::string& Text, const std::string& DecimalSep)
{
    const std::string number = TxtFldNumberText(Text, DecimalSep);
    char* end = nullptr;
    (void)std::strtod(number.c_str(), &end);
    return end && end != number.c_str() && *end == 0;
}

// Value as it stands into field n of the line (its quoted fields kept
// whole) or into the columns n..To.
int TxtFldPutRaw(std::string& Line, const std::string& Value, int n, int To, const std::string& Delim,
                 const std::string& Quote)
{
    if (Delim.empty())
        return PutLineFieldEx(Line, Value.c_str(), n, To, "", "");
    int start = 0;
    int end = 0;
    int found = 0;
    for (int i = 0; i <= n + 1 && !(found = FieldBounds(n, n, &start, &end, Delim.c_str(), 0, Line.c_str(), Quote.c_str()));
         ++i)
        Line += Delim;
    if (!found)
        return -1;
    Line.replace(size_t(start), size_t(end - start), Value);
    return 0;
}

// A text between quotes, without them, and with each doubled quote inside
// it single again when Undouble is set.
std::string TxtFldUnquote(std::string_view Value, std::string_view Quote, bool Undouble)
{
    if (Value.starts_with(Quote))
        Value.remove_prefix(Quote.size());
    if (Value.size() >= Quote.size() && Value.ends_with(Quote))
        Value.remove_suffix(Quote.size());
    if (!Undouble)
        return std::string(Value);
    const std::string doubled = std::string(Quote) + std::string(Quote);
    std::string out;
    for (size_t i = 0; i < Value.size();) {
        if (Value.substr(i).starts_with(doubled)) {
            out += Quote;
            i += doubled.size();
        } else {
            out += Value[i++];
        }
    }
    return out;
}

} // namespace

CTEXTFld::CTEXTFld(const unsigned char* Def, int LengthValid)
    : CIMEXFld(TxtFldRefOf(TxtFldCopied(*this, Def)), "", GetI16(mDef.data(), FLD_TYP_AT),
               LengthValid ? GetI16(mDef.data(), FLD_END_AT) - GetI16(mDef.data(), FLD_START_AT) - 1 : -1, -1,
               mDef.data() + FLD_OPTIONS_AT)
{
    SetFldName(FldRef().Name());
}

CTEXTFld::CTEXTFld(const CFldRef& Ref, int Typ, int StartPos, int EndPos, int Line, int Line2, double Multiply,
                   const char* FixPrefix, const char* FixPostfix)
    : CIMEXFld(Ref, Ref.Name(), Typ, -1, -1, mDef.data() + FLD_OPTIONS_AT)
{
    SetDefTyp(Typ);
    SetStartPos(StartPos);
    SetEndPos(EndPos);
    PutI16(mDef.data(), FLD_LINE_AT, Line);
    PutI16(mDef.data(), FLD_OLDSWITCH_AT, Line2);
    TxtFldPutRef(mDef.data(), Ref);
    unsigned char* opt = mDef.data() + FLD_OPTIONS_AT;
    PutF32(opt, imexopt::FOPT_MULTIPLY_AT, float(Multiply));
    PutText(opt, imexopt::FOPT_PREFIX_AT, imexopt::FOPT_FIX_SIZE, FixPrefix ? FixPrefix : "");
    PutText(opt, imexopt::FOPT_POSTFIX_AT, imexopt::FOPT_FIX_SIZE, FixPostfix ? FixPostfix : "");
    CIMEXFld::SetOptns(opt);
}

CTEXTFld::CTEXTFld(const char* Name, int Typ, int Width, int Decimals)
    : CIMEXFld(CFldRef(Name), Name, Typ, Width, Decimals, nullptr)
{
    SetDefTyp(Typ);
    TxtFldPutRef(mDef.data(), CFldRef(Name));
}

CTEXTFld::CTEXTFld(const CTEXTFld& Other)
    : CTEXTFldDefHolder(Other), CIMEXFld(Other)
{
    CIMEXFld::SetOptns(Other.CIMEXFld::Optns() ? mDef.data() + FLD_OPTIONS_AT : nullptr);
}

CTEXTFld::CTEXTFld(const CIMEXFld& Other) : CIMEXFld(Other)
{
    CIMEXFld::SetOptns(nullptr);
    SetOwnerTable(nullptr);
}

void CTEXTFld::SetOptns(unsigned char* Optns)
{
    if (Optns && Optns != mDef.data() + FLD_OPTIONS_AT)
        std::memcpy(mDef.data() + FLD_OPTIONS_AT, Optns, FLD_OPTIONS_SIZE);
    CIMEXFld::SetOptns(Optns ? mDef.data() + FLD_OPTIONS_AT : nullptr);
}

std::string CTEXTFld::DefTitle() const
{
    return GetText(mDef.data(), FLD_TITLE_AT, FLD_TITLE_SIZE);
}

CTEXTTable* CTEXTFld::TextOwner() const
{
    return dynamic_cast<CTEXTTable*>(OwnerTable());
}

// Whether the field names the start-node name, end-node name or identifier
// column of its element type's field map. The blanks of these names are
// replaced only towards the loaded network's partner.
bool CTEXTFld::IsIdentifierColumn(const CTEXTNetWork& Net) const
{
    const CIMEXNetWork* other = Net.OtherNet();
    if (!other || !(other->Attribs() & UseCurrentNetwork)) {
        TraceMsg(0, "Assertion failed: OtherNet->Attribs() & CZLIMEXNetWork::UseCurrentNetwork\n");
        return false;
    }
    const CTEXTTable* t = TextOwner();
    if (!t || !gElementMngr || !gElementMngr->HasDesc(t->Typ()))
        return false;
    CFldMap* map = GetElementDesc(t->Typ())->FldMap();
    if (!map)
        return false;
    const CFldRef ref = FldRef();
    for (const CFldRef* id : {&map->KnoName(), &map->EndName(), &map->ZolvexID()})
        if (*id->Name() && !strcasecmp(ref.Name(), id->Name()))
            return true;
    return false;
}

int CTEXTFld::LiesBeyondLineEnd() const
{
    const CTEXTTable* t = TextOwner();
    const CTEXTNetWork* net = t ? t->TextNet() : nullptr;
    if (!net || net->RowDelimiter().empty() || t->HasKeywordFlds() || LineNo() != 0)
        return 0;
    return net->DelimCount() < StartPos() ? 1 : 0;
}

int CTEXTFld::DamageOfValue(int* Pos)
{
    CTEXTTable* t = TextOwner();
    CTEXTNetWork* net = t ? t->TextNet() : nullptr;
    if (!net || t->HasKeywordFlds())
        return 0;
    const std::string& rec = net->Buff();
    const size_t at = TxtFldLineStart(rec, LineNo());
    if (at == std::string::npos || LiesBeyondLineEnd())
        return IMEX_FIELD_MISSING;
    const size_t end = std::min(rec.find('\n', at), rec.size());
    const bool number = DefTyp() == IMEXTYPENUM;
    // A number stands right-aligned in its columns: a line that ends
    // before them is cut off.
    if (number && net->RowDelimiter().empty() && end - at < size_t(std::max(EndPos(), 0)))
        return IMEX_FIELD_MISSING;
    if (!number)
        return 0;
    IMEXValueBlock block;
    if (Get(Pos, block, IMEXTYPENUM) != 0)
        return IMEX_FIELD_MISSING;
    return block.Text.empty() || TxtFldIsNumber(block.Text, net->DecimalSeparator()) ? 0 : IMEX_VALUE_NOT_PLACED;
}

int CTEXTFld::Get(int* /*Pos*/, IMEXValueBlock& Block, int As)
{
    CTEXTTable* t = TextOwner();
    CTEXTNetWork* net = t ? t->TextNet() : nullptr;
    if (!net)
        return -1;
    const std::string& rec = net->Buff();
    const std::string delim = net->RowDelimiter();
    const std::string quote = net->StringDelimiter();
    char* out = net->FieldBuf();
    if (t->HasKeywordFlds()) {
        if (!FindKeyInText(rec.c_str(), out, net->FieldBufSize(), DefTitle().c_str(), LineNo(), delim.c_str(),
                           nullptr, t->WholeLineTag() ? 0 : 1))
            out[0] = 0;
    } else {
        const size_t at = TxtFldLineStart(rec, LineNo());
        if (at == std::string::npos)
            return IMEX_FIELD_MISSING;
        GetLineFieldEx(rec.c_str() + at, out, net->FieldBufSize(), StartPos(), StartPos(), EndPos(), delim.c_str(),
                       delim.empty() ? nullptr : quote.c_str());
    }
    std::string value = TxtFldTrim(out);
    // Delimited fields lose their quotes in the field reader; a fixed
    // column or a keyword value keeps them and loses them here. In a fixed
    // column, which this writer wrote, the quotes it doubled inside the
    // text become single again.
    if (!quote.empty() && (delim.empty() || t->HasKeywordFlds()))
        value = TxtFldUnquote(value, quote, !t->HasKeywordFlds());
    AnsiUmlautsToOem(value.data());
    Block.Clear();
    Block.SetText(value);
    if (DefTyp() != IMEXTYPENUM && As != IMEXTYPENUM) {
        Block.Flags = IMEXVAL_TEXT;
        Block.Text = TxtFldTrim(Block.Text);
        return 0;
    }
    Block.Text = TxtFldTrim(Block.Text);
    Block.Flags = IMEXVAL_NUMBER | IMEXVAL_TEXT;
    Block.Number = TxtFldNumber(Block.Text, net->DecimalSeparator());
    return 0;
}

std::string CTEXTFld::NumberText(const IMEXValueBlock& Block, const CTEXTNetWork& Net) const
{
    int decimals = 0;
    if (Decimals() >= 0 && Block.Decimals >= 0)
        decimals = std::min(Decimals(), Block.Decimals);
    else if (Decimals() >= 0)
        decimals = Decimals();
    else if (Block.Decimals >= 0)
        decimals = Block.Decimals;
    const double multiply = Optns() ? GetF32(Optns(), imexopt::FOPT_MULTIPLY_AT) : 0;
    for (double f = multiply; multiply > 0 && f < 1 && decimals < 15; f *= 10)
        ++decimals;
    const int width = std::max(Width(), 0);
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, Block.Number);
    if (std::strchr(text, '-') && std::strspn(text, " -0.") == std::strlen(text))
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, 0.0);
    const std::string sep = Net.DecimalSeparator();
    if (char* point = std::strchr(text, '.'))
        *point = sep.empty() ? '.' : sep[0];
    return text;
}

std::string CTEXTFld::TextValue(const IMEXValueBlock& Block, const CTEXTNetWork& Net)
{
    const std::string quote = Net.StringDelimiter();
    std::string value = Block.HasText() ? Block.Text : std::string();
    if (DefTyp() == IMEXTYPEYESNO)
        return std::strchr("YyJj1", value.empty() ? 'n' : value[0]) ? "1" : "0";
    if (!value.empty() && (Net.Attribs() & ReplaceBlanksInIDs) && IsIdentifierColumn(Net))
        ReplaceBlanksInID(value);
    if (value.empty() || quote.empty())
        return value;
    // A quote inside the text is doubled, so that the reader's field
    // splitting gives the text back.
    std::string quoted = quote;
    for (size_t i = 0; i < value.size();) {
        if (value.compare(i, quote.size(), quote) == 0) {
            quoted += quote + quote;
            i += quote.size();
        } else {
            quoted += value[i++];
        }
    }
    return quoted + quote;
}

int CTEXTFld::Put(int* /*Pos*/, IMEXValueBlock& Block)
{
    CTEXTTable* t = TextOwner();
    CTEXTNetWork* net = t ? t->TextNet() : nullptr;
    if (!net)
        return -1;
    const bool numeric = DefTyp() == 0 || DefTyp() == IMEXTYPENUM;
    const bool asNumber = Block.HasNumber() && numeric;
    std::string value = asNumber ? NumberText(Block, *net) : TextValue(Block, *net);
    if (DefTyp() == IMEXTYPENUM && TxtFldTrim(value).empty())
        value = "0";
    const std::string delim = net->RowDelimiter();
    const bool quoted = !asNumber && !net->StringDelimiter().empty() && !value.empty();
    if (delim.size() == 1 && !quoted && value.find(delim[0]) != std::string::npos) {
        std::replace(value.begin(), value.end(), delim[0], delim[0] == '_' ? '~' : '_');
        ++mReplacedDelims;
    }
    std::replace_if(value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return PutIntoRecord(*net, value);
}

int CTEXTFld::PutIntoRecord(CTEXTNetWork& Net, const std::string& Value)
{
    std::string& rec = Net.Buff();
    const int n = std::max(LineNo(), 0);
    while (TxtFldLineStart(rec, n) == std::string::npos)
        rec += '\n';
    const size_t at = TxtFldLineStart(rec, n);
    const size_t end = std::min(rec.find('\n', at), rec.size());
    std::string line = rec.substr(at, end - at);
    const std::string delim = Net.RowDelimiter();
    if (TxtFldPutRaw(line, Value, StartPos(), EndPos(), delim, Net.StringDelimiter()) != 0 ||
        rec.size() - (end - at) + line.size() >= size_t(MAXDATALENGTH)) {
        ZLX_ASSERT(!"! InsertAtRow(p, tx, Desc()->StartPos, Desc()->EndPos, RowDelimiter(), StringDelimiter())");
        return IMEX_VALUE_NOT_PLACED;
    }
    rec.replace(at, end - at, line);
    return 0;
}
