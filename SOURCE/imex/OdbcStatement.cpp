// The statements of the ODBC session: the description of the wanted
// columns, tables, joins and condition; the SELECT and UPDATE built from it
// with every name quoted and every written value left to a parameter; the
// values of the columns, put for the next update.
#include "SOURCE/imex/OdbcSession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kOdbcStmtSrc = "CODBC";
constexpr size_t kOdbcMaxStatement = 4095;
constexpr size_t kOdbcNameField = 79;
constexpr size_t kOdbcExpressionSize = 255;

constexpr const char* kTxtNoError = "No Error,";
constexpr const char* kTxtInvalid = "Invalid Parameters";
constexpr const char* kTxtNoList = "No List allocated";
constexpr const char* kTxtAddFailed = "Can\xb4t add element to List, out of memory ?";
constexpr const char* kTxtCreateList = "Can\xb4t create List";
constexpr const char* kTxtFldNotFound = "Field not found";
constexpr const char* kTxtStmtNotAllocated = "Statement not allocated";
constexpr const char* kTxtNoIndex = "Found No Index Field for this Table,";
constexpr const char* kTxtExprWrite = "Can\xb4t write to an expression";
constexpr const char* kTxtUnsafeSql = "A condition or expression must not hold \";\" or a comment";
constexpr const char* kTxtTooLong = "The statement is longer than 4095 characters";

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Text that would end the statement or hide the rest of it.
bool IsUnsafeSqlPart(std::string_view Text)
{
    return Text.find(';') != std::string_view::npos || Text.find("--") != std::string_view::npos ||
           Text.find("/*") != std::string_view::npos || Text.find("*/") != std::string_view::npos;
}

std::string FieldKey(std::string_view Column, int16_t Index)
{
    return std::string(Column) + std::to_string(Index);
}

} // namespace

int ODBC_SESSION::SetError(const char* Operation, const char* Text, int Line, int Code)
{
    std::snprintf(mErrorText, sizeof mErrorText, "::%s %s %s %d", Operation, Text, kOdbcStmtSrc, Line);
    return Code;
}

int ODBC_SESSION::newStatement(const char* Table, const char* Condition)
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    if (!Table || !mStatement)
        return SetError("newStatement", kTxtInvalid, __LINE__, -1);
    mStatement->Condition.reset();
    if (mStatement->Allocated)
        return SetError("newStatement", kTxtCreateList, __LINE__, -3);
    if (Condition && *Condition) {
        if (IsUnsafeSqlPart(Condition))
            return SetError("newStatement", kTxtUnsafeSql, __LINE__, -1);
        mStatement->Condition = std::make_unique<std::string>(Condition);
    }
    mStatement->Allocated = true;
    mStatement->Fields.clear();
    mStatement->Tables.clear();
    mStatement->References.clear();
    mStatement->HasReferences = 0;
    std::snprintf(mStatement->Name, sizeof mStatement->Name, "%s", Table);
    return 0;
}

int ODBC_SESSION::addTableToStatementTable(std::string_view Table)
{
    if (!mStatement || !mStatement->Allocated)
        return SetError("addTableToStatementTable", kTxtStmtNotAllocated, __LINE__, -3);
    auto& tables = mStatement->Tables;
    if (std::none_of(tables.begin(), tables.end(), [Table](const std::string& t) { return SameName(t, Table); }))
        tables.emplace_back(Table);
    return 0;
}

int ODBC_SESSION::addRefToRefTable(std::string_view OwnTable, std::string_view OwnColumn, std::string_view OtherTable,
                                   std::string_view OtherColumn)
{
    if (!mStatement || !mStatement->Allocated)
        return SetError("addRefToRefTable", kTxtNoList, __LINE__, -3);
    auto& refs = mStatement->References;
    const bool known = std::any_of(refs.begin(), refs.end(), [&](const ODBCReference& r) {
        return SameName(r.OwnTable, OwnTable) && SameName(r.OwnColumn, OwnColumn) &&
               SameName(r.OtherTable, OtherTable) && SameName(r.OtherColumn, OtherColumn);
    });
    if (!known)
        refs.push_back({std::string(OwnColumn), std::string(OwnTable), std::string(OtherColumn), std::string(OtherTable)});
    mStatement->HasReferences = 1;
    return 0;
}

int ODBC_SESSION::completeStatement(std::string_view Column, int16_t Index, std::string_view Table,
                                    const char* Expression, int16_t SqlType, uint16_t Position, int16_t Write,
                                    int16_t IndexFlag)
{
    if (!mStatement || !mStatement->Allocated)
        return SetError("completeStatement", kTxtStmtNotAllocated, __LINE__, -1);
    ODBCStatementField fld;
    fld.Key = FieldKey(Column, Index);
    fld.SqlType = SqlType;
    fld.SelectPos = Position;
    fld.WriteFlag = Write;
    fld.IndexFlag = IndexFlag;
    fld.ColumnName = std::string(Column.substr(0, kOdbcNameField));
    fld.TableName = std::string(Table.substr(0, kOdbcNameField));
    if (Expression && *Expression) {
        if (IsUnsafeSqlPart(Expression))
            return SetError("completeStatement", kTxtUnsafeSql, __LINE__, -1);
        fld.ExprFlag = 1;
        fld.Expression = std::string(Expression).substr(0, kOdbcExpressionSize);
    }
    if (int rc = addTableToStatementTable(Table))
        return rc;
    mStatement->Fields.push_back(std::move(fld));
    return 0;
}

bool ODBC_SESSION::AppendQuoted(std::string& Text, std::string_view Name)
{
    const std::string quoted = QuoteIdentifier(Name);
    if (quoted.empty()) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s %.*s", "Table/Column not found in database :",
                      int(Name.size()), Name.data());
        return false;
    }
    Text += quoted;
    return true;
}

bool ODBC_SESSION::AppendFrom(std::string& Text)
{
    Text += " FROM ";
    for (size_t i = 0; i < mStatement->Tables.size(); ++i) {
        if (i)
            Text += ", ";
        if (!AppendQuoted(Text, mStatement->Tables[i]))
            return false;
    }
    return true;
}

bool ODBC_SESSION::AppendWhere(std::string& Text)
{
    if (!mStatement->HasReferences && !mStatement->Condition)
        return true;
    Text += " WHERE ";
    bool first = true;
    for (const ODBCReference& r : mStatement->References) {
        if (!first)
            Text += " AND ";
        first = false;
        if (!AppendQuoted(Text, r.OwnTable))
            return false;
        Text += '.';
        if (!AppendQuoted(Text, r.OwnColumn))
            return false;
        Text += " = ";
        if (!AppendQuoted(Text, r.OtherTable))
            return false;
        Text += '.';
        if (!AppendQuoted(Text, r.OtherColumn))
            return false;
    }
    if (mStatement->Condition) {
        if (mStatement->HasReferences)
            Text += " AND ";
        Text += *mStatement->Condition;
    }
    return true;
}

const char* ODBC_SESSION::FinishStatement(std::string Text, const char* Operation)
{
    if (Text.size() > kOdbcMaxStatement) {
        SetError(Operation, kTxtTooLong, __LINE__, -1);
        return nullptr;
    }
    mStatementText = std::move(Text);
    return mStatementText.c_str();
}

const char* ODBC_SESSION::getStatement()
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    if (!mStatement || !mStatement->Allocated) {
        SetError("getStatement", kTxtAddFailed, __LINE__, -1);
        return nullptr;
    }
    std::string text = "SELECT ";
    bool first = true;
    for (const ODBCStatementField& f : mStatement->Fields) {
        if (!first)
            text += ", ";
        first = false;
        if (f.ExprFlag) {
            text += f.Expression;
            continue;
        }
        if (!AppendQuoted(text, f.TableName))
            return nullptr;
        text += '.';
        if (!AppendQuoted(text, f.ColumnName))
            return nullptr;
    }
    if (!AppendFrom(text) || !AppendWhere(text))
        return nullptr;
    return FinishStatement(std::move(text), "getStatement");
}

const char* ODBC_SESSION::getUpdateStatement()
{
    std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoError);
    mParams.clear();
    if (!mStatement || !mStatement->Allocated) {
        SetError("getUpdateStatement", kTxtStmtNotAllocated, __LINE__, -1);
        return nullptr;
    }
    const auto param = [](const ODBCStatementField& f) {
        return ODBCParameter{f.CType == 2, f.Number, f.Value};
    };
    std::string text = "UPDATE ";
    if (!AppendQuoted(text, mStatement->Name))
        return nullptr;
    text += " SET ";
    bool first = true;
    for (const ODBCStatementField& f : mStatement->Fields) {
        if (f.IndexFlag || !f.WriteFlag)
            continue;
        if (f.ExprFlag) {
            SetError("getUpdateStatement", kTxtExprWrite, __LINE__, -1);
            return nullptr;
        }
        if (!f.HasValue)
            continue;
        if (!first)
            text += ", ";
        first = false;
        if (!AppendQuoted(text, f.ColumnName))
            return nullptr;
        text += " = ?";
        mParams.push_back(param(f));
    }
    const auto key = std::find_if(mStatement->Fields.begin(), mStatement->Fields.end(),
                                  [](const ODBCStatementField& f) { return f.IndexFlag != 0; });
    if (key == mStatement->Fields.end()) {
        mParams.clear();
        std::snprintf(mErrorText, sizeof mErrorText, "%s", kTxtNoIndex);
        return nullptr;
    }
    text += " WHERE ";
    if (!AppendQuoted(text, key->ColumnName))
        return nullptr;
    text += " = ?";
    mParams.push_back(param(*key));
    return FinishStatement(std::move(text), "getUpdateStatement");
}

ODBCStatementField* ODBC_SESSION::FindField(std::string_view Column, int16_t Index)
{
    if (!mStatement)
        return nullptr;
    const std::string key = FieldKey(Column, Index);
    auto it = std::find_if(mStatement->Fields.begin(), mStatement->Fields.end(),
                           [&](const ODBCStatementField& f) { return SameName(f.Key, key); });
    return it == mStatement->Fields.end() ? nullptr : &*it;
}

int ODBC_SESSION::getData(std::string_view Column, int16_t Index, std::string& Value)
{
    const ODBCStatementField* f = FindField(Column, Index);
    if (!f)
        return SetError("getData", kTxtFldNotFound, __LINE__, -1);
    Value = f->HasValue ? f->Value : std::string();
    return 0;
}

int ODBC_SESSION::setData(std::string_view Column, int16_t Index, std::string_view Value, int16_t CType,
                          double Number)
{
    ODBCStatementField* f = FindField(Column, Index);
    if (!f)
        return SetError("setData", kTxtFldNotFound, __LINE__, -1);
    f->HasValue = true;
    f->Value.assign(Value);
    f->CType = CType;
    f->Number = Number;
    return 0;
}

void ODBC_SESSION::clearValues()
{
    if (!mStatement)
        return;
    for (ODBCStatementField& f : mStatement->Fields) {
        f.HasValue = false;
        f.Value.clear();
    }
}

std::string ODBC_SESSION::getRowText(size_t Size) const
{
    std::string text;
    if (mStatement)
        for (const ODBCStatementField& f : mStatement->Fields)
            text += f.Value + "; ";
    if (Size == 0)
        return {};
    return text.substr(0, Size - 1);
}

int ODBC_SESSION::hasValuesToWrite() const
{
    return mStatement && std::any_of(mStatement->Fields.begin(), mStatement->Fields.end(),
                                     [](const ODBCStatementField& f) {
                                         return f.WriteFlag && !f.IndexFlag && f.HasValue;
                                     })
               ? 1
               : 0;
}

int ODBC_SESSION::hasFieldsToWrite() const
{
    return mStatement && std::any_of(mStatement->Fields.begin(), mStatement->Fields.end(),
                                     [](const ODBCStatementField& f) { return f.WriteFlag != 0; })
               ? 1
               : 0;
}

int ODBC_SESSION::freeInfo()
{
    if (!mStatement)
        return -1;
    mStatement->Allocated = false;
    mStatement->Fields.clear();
    mStatement->Tables.clear();
    mStatement->References.clear();
    mStatement->HasReferences = 0;
    mParams.clear();
    return 0;
}
