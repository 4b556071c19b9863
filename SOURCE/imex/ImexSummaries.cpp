// The summaries of field and table options and of a configuration's head,
// as the configuration dialogs show them and the printed definitions write
// them.
#include "SOURCE/imex/ImexSummaries.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/FltConds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

using namespace imexopt;
using namespace imexrec;

namespace {

constexpr const char* kSrc = "KYXIMDLG";

constexpr int kTxtFixedValue = 105;
constexpr int kTxtAppendValue = 2927;
constexpr int kTxtCondition = 3233;
constexpr int kTxtValue = 3234;
constexpr int kTxtCreated = 3272;
constexpr int kTxtChanged = 3273;
constexpr int kTxtReplaces = 3343;
constexpr int kTxtKeepExisting = 3903;
constexpr int kTxtKinds = 5300;

constexpr size_t kStampSize = 32;

std::string Format(const char* Fmt, const std::string& A)
{
    char line[512];
    std::snprintf(line, sizeof line, Fmt, A.c_str());
    return line;
}

std::string Format(const char* Fmt, const std::string& A, double B)
{
    char line[512];
    std::snprintf(line, sizeof line, Fmt, A.c_str(), B);
    return line;
}

std::string Format(const char* Fmt, const std::string& A, const std::string& B)
{
    char line[512];
    std::snprintf(line, sizeof line, Fmt, A.c_str(), B.c_str());
    return line;
}

// The value part: scaled, shifted, or the value text alone when a prefix
// or postfix surrounds it.
std::string ValuePart(const unsigned char* Opts, bool Framed)
{
    const float factor = GetF32(Opts, FOPT_MULTIPLY_AT);
    const float offset = GetF32(Opts, FOPT_OFFSET_AT);
    const std::string value = GetStr1(kTxtValue);
    if (imexopt::HasFactor(Opts))
        return Format("(%s/%f) ", value, factor);
    if (factor == 1.0f && offset != 0.0f)
        return Format("(%s-%f) ", value, offset);
    return Framed ? value + " " : std::string();
}

std::string Replacements(const unsigned char* Opts, bool Long)
{
    std::string text;
    bool any = false;
    for (int k = 0; k < FOPT_PATTERN_COUNT; ++k) {
        const std::string pattern = GetText(Opts, FOPT_PATTERNS_AT + k * int(FOPT_PATTERN_SIZE), FOPT_PATTERN_SIZE);
        if (pattern.empty())
            continue;
        any = true;
        if (Long)
            text += Format(" \"%s\"->\"%s\";", pattern,
                           GetText(Opts, FOPT_REPLACEMENTS_AT + k * int(FOPT_PATTERN_SIZE), FOPT_PATTERN_SIZE));
    }
    return any ? GetStr1(kTxtReplaces) + text : std::string();
}

std::string Switches(const unsigned char* Opts)
{
    std::string text;
    if (GetI16(Opts, FOPT_APPEND_AT))
        text += std::string(GetStr1(kTxtAppendValue)) + " ";
    if (GetI16(Opts, FOPT_CONDITION_AT))
        text += Format("%s \"%s\" ", GetStr1(kTxtCondition), GetText(Opts, FOPT_CONDTEXT_AT, FOPT_FIX_SIZE));
    if (GetI16(Opts, FOPT_KEEP_AT))
        text += std::string(GetStr1(kTxtKeepExisting)) + " ";
    return text;
}

// The filter conditions as the table editor describes them, with their
// fields found in element type Typ's table; "" while that table is not
// open.
std::string FilterText(const unsigned char* TableOptions, int Typ)
{
    if (Typ <= 0 || !EdiOpenTableOf(Typ))
        return {};
    EdiFlt conds[TABOPT_COND_COUNT];
    for (int k = 0; k < TABOPT_COND_COUNT; ++k) {
        unsigned char cond[FLTCOND_SIZE];
        std::memcpy(cond, TableOptions + TABOPT_CONDS_AT + k * int(FLTCOND_SIZE), FLTCOND_SIZE);
        const std::string name = GetText(TableOptions, TABOPT_CONDREFS_AT + k * FLDREF_SIZE, FLDREF_NAME_SIZE);
        int16_t no = 0;
        if (!name.empty()) {
            CFldRef fld(name.c_str());
            no = fld.GetFldNo(uint16_t(Typ));
        }
        PutI16(cond, 0, no);
        ReadFltCond(cond, conds[k]);
    }
    char desc[256] = {};
    if (PrepareEdiFltConds(int16_t(Typ), conds, TABOPT_COND_COUNT, desc, 1) != 0)
        return {};
    return desc;
}

} // namespace

std::string DescribeFldOptions(const unsigned char* FldOptions, bool Long)
{
    if (!FldOptions)
        return {};
    const unsigned char* o = FldOptions;
    const bool number = GetI16(o, FOPT_NUMBER_AT) != 0;
    const bool date = GetI16(o, FOPT_DATE_AT) != 0;
    const std::string prefix = GetText(o, FOPT_PREFIX_AT, FOPT_FIX_SIZE);
    const std::string postfix = GetText(o, FOPT_POSTFIX_AT, FOPT_FIX_SIZE);
    std::string text;
    if (number)
        text += "NUM(";
    if (date)
        text += "DATE(";
    text += Replacements(o, Long);
    if (!prefix.empty())
        text += Format("\"%s\"+", prefix);
    text += ValuePart(o, !prefix.empty() || !postfix.empty());
    if (!postfix.empty())
        text += Format("+\"%s\" ", postfix);
    text += Switches(o);
    if (date)
        text += ")";
    if (number)
        text += ")";
    if (Long && GetI16(o, FOPT_UTC_AT))
        text += "DATE IS UTC; ";
    const std::string dateFmt = GetText(o, FOPT_DATEFMT_AT, FOPT_DATEFMT_SIZE);
    if (Long && !dateFmt.empty())
        text += Format("DATE FMT: \"%s\"", dateFmt);
    return text;
}

std::string DescribeSelection(const unsigned char* TableOptions, int Typ, bool Long)
{
    if (!TableOptions)
        return {};
    const unsigned char* o = TableOptions;
    const bool filter = GetI16(o, TABOPT_SENDFILTER_AT) || GetI16(o, TABOPT_RECVFILTER_AT);
    const int repeat = GetI16(o, TABOPT_REPEAT_AT) ? std::max<int>(1, GetI16(o, TABOPT_REPEATCOUNT_AT)) : 0;
    std::string text;
    char line[64];
    if (!Long) {
        text += GetI16(o, TABOPT_APPEND_AT) ? "A" : "";
        text += GetI16(o, TABOPT_SEARCH_AT) ? "S" : "";
        text += GetI16(o, TABOPT_DONTCREATE_AT) ? "X" : "";
        text += filter ? "F" : "";
        if (repeat)
            text += std::to_string(repeat);
        return text;
    }
    text += GetI16(o, TABOPT_APPEND_AT) ? "APPEND; " : "";
    text += GetI16(o, TABOPT_SEARCH_AT) ? "SEARCH EXISTING; " : "";
    text += GetI16(o, TABOPT_DONTCREATE_AT) ? "DONT CREATE NEW RECORDS; " : "";
    if (filter)
        if (const std::string conds = FilterText(o, Typ); !conds.empty())
            text += Format("\"%s\"; ", conds);
    if (repeat) {
        std::snprintf(line, sizeof line, "REPEAT %d TIMES;", repeat);
        text += line;
    }
    return text;
}

std::string DescribeConfHeader(const unsigned char* NetDesc, int Kind, size_t MaxLen)
{
    if (!NetDesc || MaxLen == 0)
        return {};
    const auto shown = [NetDesc](int at, size_t width) {
        std::string text = GetText(NetDesc, at, width);
        OemUmlautsToAnsi(text.data());
        return text;
    };
    std::string text;
    const std::string createdAt = shown(IMEXNET_CREATEDAT_AT, kStampSize);
    if (!createdAt.empty())
        text += Format(GetStr1(kTxtCreated), createdAt, shown(IMEXNET_CREATEDBY_AT, kStampSize));
    text += Format(GetStr1(kTxtChanged), shown(IMEXNET_CHANGEDAT_AT, kStampSize),
                   shown(IMEXNET_CHANGEDBY_AT, kStampSize));
    text += Format("(Typ %s) ", Kind >= 0 ? GetStr2(kTxtKinds + Kind) : "");
    if (text.size() >= MaxLen) {
        InternalError("strlen(tx) < MaxLen", int(text.size()), kSrc, __LINE__);
        text.resize(MaxLen - 1);
        return text;
    }
    text += shown(IMEXNET_DESCRIPTION_AT, IMEXNET_DESCRIPTION_SIZE);
    if (text.size() >= MaxLen)
        text.resize(MaxLen - 1);
    return text;
}

bool IsConstFldName(const char* Name)
{
    if (!Name || !*Name)
        return false;
    char fixed[32];
    std::snprintf(fixed, sizeof fixed, "%s", GetStr1(kTxtFixedValue));
    std::replace(fixed, fixed + std::strlen(fixed), '&', '~');
    return strcasecmp(Name, fixed) == 0;
}
