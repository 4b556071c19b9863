// The replacement of the replace run: the check of its settings with the
// description text, the operator check and the computed value of one
// record (through the evaluator of calculated fields, which computes the
// same terms).
#include "SOURCE/editor/EdiReplaceDef.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/conflists/OperatorList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/CalcFldEval.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/ExtractDef.h"
#include "SOURCE/tables/FltConds.h"
#include "SOURCE/tables/SearchOperands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTxtNumbers = 234;
constexpr int kTxtTexts = 208;
constexpr int kTxtReplaceIn = 1657;
constexpr int kTxtNotNumeric = 1659;
constexpr int kTxtNoTerm = 1660;
constexpr int kTxtBadOperator = 1661;
constexpr int kTxtWhereSearch = 1663;
constexpr int kTxtNotEditable = 1715;
constexpr int kTxtMixed = 1716;
constexpr int kTxtNoConversion = 2209;
constexpr int kTxtProtected = 2594;
constexpr int kTxtNoSuchFld = 1249;
constexpr int kOpsForTexts = 1;
// Numbers without a replace field are written in full precision.
constexpr const char* kNoFldNumberFormat = "%.10g";

std::string Printed(const char* format, const char* a = "", const char* b = "", const char* c = "")
{
    char buf[1024];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

// Text `textNo` filled with up to three texts.
std::string Text(int textNo, const char* a = "", const char* b = "", const char* c = "")
{
    return Printed(GetStr1(textNo), a, b, c);
}

void Tell(int quiet, const std::string& text)
{
    if (!quiet)
        MessageDlog("%s", text.c_str());
}

// A number with "," as the decimal separator too; empty reads as 0.
bool ReadOperand(const char* text, double& value)
{
    char copy[64];
    StrCopyN(copy, text, sizeof copy);
    TrimBlanks(copy);
    for (char* p = copy; *p; ++p)
        if (*p == ',')
            *p = '.';
    char* end = nullptr;
    value = std::strtod(copy, &end);
    return *end == 0;
}

bool FieldExists(CDbObj* table, int16_t fld)
{
    return fld >= 1 && fld <= table->FldCount();
}

// Step 2: the replace field itself and the fixed text or "0".
int CheckReplaceFld(CDbObj* table, int16_t fld, int quiet, ReplaceDefState& state, std::string& desc)
{
    state.Numeric = table->FldIsNum(fld, 0);
    desc = Text(kTxtReplaceIn, table->FldLabel(fld));
    const char* probe = gOptnEdi.RepExtract ? "0" : gOptnEdi.ReplaceStr;
    if (CheckCondValue(table, fld, probe, quiet) != 0)
        return -1;
    OneObjFld d;
    if (table->FillFldDesc(fld, &d) == 0 && !d.Editable) {
        Tell(quiet, Text(kTxtProtected, table->FldLabel(fld)));
        return -1;
    }
    if (!quiet && (table->IsReadOnly() || gOptn.EdiReadOnly) &&
        AskOkCancel(GetStr1(kTxtNotEditable), table->FldLabel(fld)) != 1)
        return -1;
    if (gOptnEdi.RepExtract) {
        state.Width = table->FldLen(fld, 1);
        state.Format = state.Numeric ? table->FldFormat(fld, 0) : "%s";
    }
    return 0;
}

// Step 3: the fixed text must take the field's form.
int CheckFixedText(CDbObj* table, int16_t fld, int quiet, std::string& desc)
{
    desc += Printed("\"%s\" ", gOptnEdi.ReplaceStr);
    char copy[256];
    StrCopyN(copy, gOptnEdi.ReplaceStr, sizeof copy);
    char msg[256] = {};
    if (table->CheckFldValue(fld, copy, 1, msg) != 0)
        return 0;
    Tell(quiet, Text(kTxtNoConversion, gOptnEdi.ReplaceStr, msg));
    return -1;
}

// Step 4 for one term.
int CheckTerm(CDbObj* table, ExtrDef& def, int i, int quiet, ReplaceDefState& state, std::string& desc)
{
    ExtrFld& term = def.Flds[i];
    if (CheckCondValue(table, term.FldNo, "0", quiet) != 0)
        return -1;
    if (i == 1)
        desc += std::string(1, def.Connect[0] ? def.Connect[0] : ' ') + " ";
    TrimBlanks(term.Op);
    const char* name = table->FldLabel(term.FldNo);
    if (term.Op[0] == 0) {
        desc += Printed("%s ", name);
    } else {
        double operand = 0;
        if (state.Numeric && !ReadOperand(term.Val, operand)) {
            Tell(quiet, Text(kTxtNotNumeric, term.Val));
            return -1;
        }
        if (CheckExtrOperator(term.Op, state.Numeric, quiet) != 0)
            return -1;
        desc += Printed("(%s %s \"%s\") ", name, term.Op, term.Val);
    }
    if ((table->FldIsNum(term.FldNo, 0) != 0) != (state.Numeric != 0))
        state.Mixed = 1;
    return 0;
}

int CheckTerms(CDbObj* table, ExtrDef& def, int quiet, ReplaceDefState& state, std::string& desc)
{
    int terms = 0;
    for (int i = 0; i < 2; ++i) {
        if (def.Flds[i].FldNo == 0)
            continue;
        if (CheckTerm(table, def, i, quiet, state, desc) != 0)
            return -1;
        ++terms;
    }
    if (terms == 0) {
        Tell(quiet, GetStr1(kTxtNoTerm));
        return -1;
    }
    TrimBlanks(def.Connect);
    if (terms == 2 && CheckExtrOperator(def.Connect, state.Numeric, quiet) != 0)
        return -1;
    if (state.Mixed && !quiet && AskOkCancel("%s", GetStr1(kTxtMixed)) != 1)
        return -1;
    return 0;
}

// Step 6: the replacement only where the search matches.
int CheckSearchPart(CDbObj* table, int quiet, std::string& desc)
{
    if (!gOptnEdi.ReplaceUseSearch)
        return 0;
    const int16_t searchFld = int16_t(gOptnEdi.SearchFld);
    if (!FieldExists(table, searchFld)) {
        if (!quiet)
            MessageDlog(GetStr1(kTxtNoSuchFld), int(searchFld));
        return -1;
    }
    const int numeric = table->FldIsNum(searchFld, 0);
    const int code = OperandIndex(gOptnEdi.SearchOp, 0, 1);
    if (gOptnEdi.ReplaceSubStr && IsSubstrOperand(code) && OperandIndex(gOptnEdi.SearchOp, numeric, quiet) < 0)
        return -1;
    desc += Text(kTxtWhereSearch, table->FldLabel(searchFld), gOptnEdi.SearchOp, gOptnEdi.SearchStr);
    return 0;
}

} // namespace

bool IsSubstrOperand(int code)
{
    return code == OP_CONTAINS || code == OP_BEGINS || code == OP_ENDS;
}

int CheckExtrOperator(const char* op, int numeric, int quiet)
{
    const int count = numeric ? OPERATOR_COUNT : kOpsForTexts;
    const char c = op ? op[0] : 0;
    if (c != 0 && std::memchr(EXTR_OPERATORS, c, size_t(count)) != nullptr)
        return 0;
    if (!quiet) {
        std::string valid;
        for (int i = 0; i < count; ++i)
            valid += std::string(1, EXTR_OPERATORS[i]) + " ";
        const char shown[2] = {c ? c : ' ', 0};
        MessageDlog(GetStr1(kTxtBadOperator), shown, valid.c_str(), GetStr2(numeric ? kTxtNumbers : kTxtTexts));
    }
    return -1;
}

int CheckReplaceDef(CDbObj* table, ExtrDef& def, std::string& desc, int16_t replFld, int quiet,
                    ReplaceDefState* stateOut)
{
    desc.clear();
    ReplaceDefState state;
    if (!table)
        return -1;
    int rc = 0;
    if (replFld == 0) {
        gOptnEdi.RepExtract = 1;
        state.Format = kNoFldNumberFormat;
    } else {
        rc = CheckReplaceFld(table, replFld, quiet, state, desc);
        if (rc == 0 && !gOptnEdi.RepExtract)
            rc = CheckFixedText(table, replFld, quiet, desc);
    }
    if (rc == 0 && gOptnEdi.RepExtract)
        rc = CheckTerms(table, def, quiet, state, desc);
    if (rc == 0)
        rc = CheckSearchPart(table, quiet, desc);
    if (stateOut)
        *stateOut = state;
    return rc;
}

int ComputeExtrValue(CDbObj* table, const ExtrDef& def, char* out, int16_t target, int numeric, const char* format)
{
    ExtractDef calc;
    for (int i = 0; i < 2; ++i) {
        ExtractOperand& op = calc.Op[i];
        op.FldNo = def.Flds[i].FldNo;
        StrCopyN(op.FixText, def.Flds[i].Val, sizeof op.FixText);
        StrCopyN(op.OpText, def.Flds[i].Op, sizeof op.OpText);
        TrimBlanks(op.OpText);
        for (char* p = op.FixText; *p; ++p)
            if (*p == ',' && numeric)
                *p = '.';
    }
    StrCopyN(calc.CombOp, def.Connect, sizeof calc.CombOp);
    TrimBlanks(calc.CombOp);
    return EvalCalcFld(table, &calc, out, target, numeric, format);
}

void GetExtrOpFromList(WINDOW dlg, int listId, char* out, size_t size)
{
    if (size < 2) {
        InternalError("maxSize >= 2", int(size), __FILE__, __LINE__);
        if (size > 0)
            out[0] = 0;
        return;
    }
    char code[2] = {};
    (void)GetSelOperator(dlg, listId, code);
    out[0] = code[0];
    out[1] = 0;
}

void ReportSearchNotFound(CDbObj* table)
{
    const int16_t fld = int16_t(gOptnEdi.SearchFld);
    const char* name = table && FieldExists(table, fld) ? table->FldLabel(fld) : "";
    const std::string what = Printed("%s %s \"%s\"", name, gOptnEdi.SearchOp, gOptnEdi.SearchStr);
    MessageDlog(GetStr1(1845), what.c_str());
}
