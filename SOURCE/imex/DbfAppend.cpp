// Appending every record of a dBASE file, chosen by the user, to one open
// table: fields are matched by name, unmatched fields stay empty.
#include "SOURCE/imex/DbfImport.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CDbObj.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int kTxtChooseSource = 2547;
constexpr int kTxtUnmatched = 2548;
constexpr int kTxtAskImport = 2841;
constexpr int kTxtImported = 2842;
constexpr int kTxtNotWritten = 1721;
constexpr int kPathSize = 512;

// The questions before the copy: the record count, then the fields the
// source lacks. true when both were answered OK.
bool MayAppend(CDbObj* target, CDbObj& source, const char* path, std::vector<FldMatch>& map)
{
    const int count = target->FldCount();
    map.assign(size_t(count) + 1, FldMatch{});
    if (target->MatchFlds(&source, map.data(), nullptr, nullptr) != 0)
        return false;
    int unmatched = 0;
    for (int i = 1; i <= count; ++i)
        if (map[size_t(i)].SrcNo < 0)
            ++unmatched;
    if (AskOkCancel(GetStr1(kTxtAskImport), long(source.RecCount()), path, target->Path()) != 1)
        return false;
    return unmatched == 0 || AskOkCancel(GetStr1(kTxtUnmatched), unmatched, count, path) == 1;
}

// Appends every source record; the number appended, or -1 when a record
// could not be written (those before it stay).
long AppendAll(CDbObj* target, CDbObj& source, std::vector<FldMatch>& map)
{
    long appended = 0;
    for (int32_t i = 0; i < source.RecCount(); ++i) {
        source.ReadRec(i);
        if (target->Append(0, 1) != 0 || target->CopyRecByNames(&source, map.data(), 0, 0) != 0 ||
            target->WriteNewRec() != 0)
            return -1;
        ++appended;
    }
    return target->WriteHeader() == 0 ? appended : -1;
}

} // namespace

int AppendDbfToTable(CDbObj* Target)
{
    if (!Target) {
        AssertFailed("targetDB", __FILE__, __LINE__);
        return -1;
    }
    if (!Target->HasFile()) {
        AssertFailed("targetDB->HasFile()", __FILE__, __LINE__);
        return -1;
    }
    char path[kPathSize] = "";
    if (AskFileOpenForPath(path, "dbf", GetStr1(kTxtChooseSource)) != 0)
        return 0;
    CDbObj source;
    if (source.Open(path, 1) != 0)
        return 0;
    std::vector<FldMatch> map;
    if (!MayAppend(Target, source, path, map)) {
        source.Close();
        return 0;
    }
    const long appended = AppendAll(Target, source, map);
    const int error = errno;
    source.Close();
    (void)Target->CheckOutOfDate();
    if (appended < 0) {
        MessageDlog(GetStr1(kTxtNotWritten), Target->Path(), std::strerror(error));
        return 0;
    }
    MessageDlog(GetStr1(kTxtImported), appended);
    return 1;
}
