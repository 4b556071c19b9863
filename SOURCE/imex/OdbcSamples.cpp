// The analysed table list of a data source: column lists loaded on demand
// (connecting for them when the session is not connected), the sample
// values the configuration dialogs show, and freeing them again.
#include "SOURCE/imex/OdbcSamples.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/OdbcSession.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/WinEventMask.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kOdbcSamplesSrc = "CODBC";
constexpr int kTxtSampleFixedValue = 105;
constexpr int kTxtSampleConnecting = 3385;
constexpr int kSampleRowsRead = 10;

// The fixed-value field name as the column lists offer it: at most 31
// characters, spelt as IsConstFldName recognises it.
std::string SampleFixedFieldName()
{
    char fixed[32];
    std::snprintf(fixed, sizeof fixed, "%s", GetStr1(kTxtSampleFixedValue));
    std::replace(fixed, fixed + std::strlen(fixed), '&', '~');
    return fixed;
}

ODBCColumnEntry* SampleColumnNamed(ODBCColumnList& List, const char* Column)
{
    for (auto& [name, entry] : List.Entries)
        if (entry && strcasecmp(name.c_str(), Column) == 0)
            return entry.get();
    return nullptr;
}

void SampleStatusOpen(bool& Opened)
{
    Opened = gStatusWindow == nullptr;
    (void)StatusWinText(-1, 0, "%s", GetStr1(kTxtSampleConnecting));
    (void)StatusProgress(0, 0, 0, 0, "Connecting");
}

} // namespace

ODBCColumnList* ODBCColumnsOf(SLIST TableList, int Elt)
{
    long data = 0;
    if (!xvt_slist_get(TableList, Elt, &data))
        return nullptr;
    return reinterpret_cast<ODBCColumnList*>(data);
}

void ODBCSetColumnsOf(SLIST TableList, int Elt, std::unique_ptr<ODBCColumnList> List)
{
    if (TableList && Elt >= 0 && Elt < xvt_slist_count(TableList))
        TableList->elts[size_t(Elt)].second = reinterpret_cast<long>(List.release());
}

void ODBCFreeColumnLists(SLIST TableList, bool KeepEntries)
{
    if (!TableList)
        return;
    for (auto& elt : TableList->elts) {
        std::unique_ptr<ODBCColumnList> owned(reinterpret_cast<ODBCColumnList*>(elt.second));
        elt.second = 0;
    }
    if (!KeepEntries)
        TableList->elts.clear();
}

int ODBCFindTable(SLIST TableList, const char* Table)
{
    if (!TableList || !Table)
        return -1;
    for (int i = 0; i < xvt_slist_count(TableList); ++i)
        if (strcasecmp(xvt_slist_get(TableList, i, nullptr), Table) == 0)
            return i;
    return -1;
}

int ODBC_SESSION::getColumnsForTable(const char* Table, std::unique_ptr<ODBCColumnList>& List)
{
    std::snprintf(mErrorText, sizeof mErrorText, "No Error,");
    List = std::make_unique<ODBCColumnList>();
    if (StatusProgress(0, 0, 0, 0, "Getting fields for table \"%s\"", Table) != 0) {
        List.reset();
        return SetError("getColumnsForTable", "Invalid Parameters", __LINE__, -1);
    }
    std::vector<std::string> names;
    if (getColumns(Table, names) != 0) {
        List.reset();
        return -1;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        auto entry = std::make_unique<ODBCColumnEntry>();
        std::snprintf(entry->ColumnName, sizeof entry->ColumnName, "%s", name.c_str());
        List->Entries.emplace_back(name, std::move(entry));
    }
    List->Entries.emplace_back(SampleFixedFieldName(), nullptr);
    return 0;
}

int ODBC_SESSION::getFieldListOfTable(SLIST TableList, const char* Table, ODBCColumnList*& List)
{
    std::snprintf(mErrorText, sizeof mErrorText, "No Error,");
    List = nullptr;
    const int elt = ODBCFindTable(TableList, Table);
    if (elt < 0) {
        std::snprintf(mErrorText, sizeof mErrorText, "%s %s", "Table/Column not found in database :",
                      Table ? Table : "");
        return -1;
    }
    if ((List = ODBCColumnsOf(TableList, elt)))
        return 0;
    std::unique_ptr<ODBCColumnList> loaded;
    if (loadFieldListOfTable(Table, loaded) != 0)
        return -1;
    List = loaded.get();
    ODBCSetColumnsOf(TableList, elt, std::move(loaded));
    return 0;
}

int ODBC_SESSION::getColumnsOfTable(SLIST TableList, const char* Table, ODBCColumnList*& List)
{
    std::snprintf(mErrorText, sizeof mErrorText, "No Error,");
    List = nullptr;
    const int elt = ODBCFindTable(TableList, Table);
    if (elt < 0)
        return SetError("getColumnsOfTable", "Table not found", __LINE__, -1);
    ODBCColumnList* held = ODBCColumnsOf(TableList, elt);
    if (held && held->Magic != ODBCColumnList::kValid)
        return SetError("getColumnsOfTable", "List is corrupted ", __LINE__, -1);
    if (held) {
        List = held;
        return 0;
    }
    return getFieldListOfTable(TableList, Table, List);
}

int ODBC_SESSION::loadFieldListOfTable(const char* Table, std::unique_ptr<ODBCColumnList>& List)
{
    const bool wasConnected = mConnected != 0;
    bool opened = false;
    bool borrowed = false;
    if (!wasConnected) {
        SampleStatusOpen(opened);
        if (mLoginString.empty()) {
            (void)setConnectionString(gODBCLastLogin.ConnectString);
            borrowed = true;
        }
        if (Connect() != 0) {
            MessageDlog("%s", mErrorText);
            TraceMsg(0, "ODBC_SESSION::getFieldListOfTable %s at %s, %d\n\r", mErrorText, kOdbcSamplesSrc, __LINE__);
            DisconnectNoCheck();
            if (borrowed)
                (void)setConnectionString("");
            if (opened)
                CloseStatusWin(0);
            return -1;
        }
    }
    int result = getColumnsForTable(Table, List);
    if (!wasConnected) {
        (void)StatusProgress(0, 0, 0, 0, "Disconnecting");
        if (Disconnect() != 0) {
            DropODBCTableList();
            SetAllWinsEventMask(-1, 0);
            MessageDlog("%s", mErrorText);
            List.reset();
            result = -1;
        }
    }
    if (borrowed) {
        const std::string error = mErrorText;
        (void)setConnectionString("");
        std::snprintf(mErrorText, sizeof mErrorText, "%s", error.c_str());
    }
    if (opened)
        CloseStatusWin(0);
    return result;
}

int ODBC_SESSION::allColumnsSampled(SLIST TableList, const char* Table)
{
    const int elt = ODBCFindTable(TableList, Table);
    const ODBCColumnList* list = elt < 0 ? nullptr : ODBCColumnsOf(TableList, elt);
    if (!list)
        return 0;
    for (const auto& entry : list->Entries)
        if (entry.second && !entry.second->Samples)
            return 0;
    return 1;
}

int ODBC_SESSION::freeTableAndColumns(SLIST TableList, char* Error, size_t Size, int KeepEntries)
{
    std::snprintf(mErrorText, sizeof mErrorText, "No Error,");
    if (!TableList) {
        SetError("freeTableAndColumns", "No Table List allocated", __LINE__, -1);
        if (Error && Size)
            std::snprintf(Error, Size, "%s", mErrorText);
        return -1;
    }
    ODBCFreeColumnLists(TableList, KeepEntries != 0);
    return 0;
}

int ODBC_SESSION::getSampleData(SLIST TableList, const char* Table, int StartRow)
{
    ODBCColumnList* list = nullptr;
    if (const int found = getColumnsOfTable(TableList, Table, list); found != 0)
        return found;
    const bool wasConnected = mConnected != 0;
    if (!wasConnected) {
        bool opened = false;
        SampleStatusOpen(opened);
        if (const int connected = Connect(); connected != 0) {
            DisconnectNoCheck();
            return connected;
        }
    }
    (void)StatusProgress(0, 0, 0, 0, "Executing SQL-Statement %s", getConnectionString());
    ODBCSampleData sample;
    if (ReadSample(Table, StartRow, kSampleRowsRead, sample) != 0) {
        DisconnectNoCheck();
        return -1;
    }
    (void)StatusProgress(0, 0, 0, 0, "Fetching Data");
    for (size_t c = 0; c < sample.Columns.size(); ++c) {
        ODBCColumnEntry* entry = SampleColumnNamed(*list, sample.Columns[c].c_str());
        if (!entry)
            continue;
        entry->RowCount = sample.TotalRows;
        if (!entry->Samples)
            entry->Samples = std::make_unique<std::vector<std::string>>();
        entry->Samples->insert(entry->Samples->end(), sample.Values[c].begin(), sample.Values[c].end());
    }
    if (!wasConnected) {
        (void)StatusProgress(0, 0, 0, 0, "Disconnecting");
        return Disconnect();
    }
    return 0;
}

int ODBC_SESSION::getSampleDataList(SLIST TableList, const char* Table, const char* Column,
                                    const std::vector<std::string>*& Samples, int32_t& RowCount)
{
    std::snprintf(mErrorText, sizeof mErrorText, "No Error,");
    Samples = nullptr;
    RowCount = 0;
    const int elt = ODBCFindTable(TableList, Table);
    ODBCColumnList* list = elt < 0 ? nullptr : ODBCColumnsOf(TableList, elt);
    if (!list)
        return SetError("getSampleDataList", "Table not found", __LINE__, -1);
    ODBCColumnEntry* entry = nullptr;
    if (!Column)
        entry = list->Entries.empty() ? nullptr : list->Entries.front().second.get();
    else
        entry = SampleColumnNamed(*list, Column);
    if (!entry)
        return SetError("getSampleDataList", "Field not found", __LINE__, -1);
    Samples = entry->Samples.get();
    RowCount = entry->RowCount;
    return 0;
}

int ODBC_SESSION::check4SampleData(int16_t& Flag, SLIST TableList, const char* Table)
{
    std::snprintf(mErrorText, sizeof mErrorText, "No Error,");
    Flag = 0;
    const int elt = ODBCFindTable(TableList, Table);
    if (elt < 0)
        return SetError("check4SampleData", "Table not found", __LINE__, -1);
    const ODBCColumnList* list = ODBCColumnsOf(TableList, elt);
    if (list && !list->Entries.empty() && list->Entries.front().second && list->Entries.front().second->Samples)
        Flag = 1;
    return 0;
}

void FreeODBCSampleData()
{
    if (!gODBCtableList)
        return;
    ODBC_SESSION session;
    char error[4096] = {};
    if (session.freeTableAndColumns(gODBCtableList, error, sizeof error, 1) != 0)
        MessageDlog("FreeODBCSampleData failed: %s", error);
}

void ODBCOpenNetworkHook() {}
