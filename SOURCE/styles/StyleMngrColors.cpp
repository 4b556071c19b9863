// The colour-state table FARBEN.DBF: one record per predefined style. The
// program reads its styles from it at start-up when no configuration file
// carried a style list, and writes the users' on states back at the end.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kTableName = "FARBEN.DBF";
constexpr int16_t kUsableFld = 6;
constexpr int16_t kTypFld = 24;
constexpr int16_t kOnFld = 26;
constexpr int kMinFlds = 26;

// FARBEN.DBF in dir (found whatever its case) when it can be read and
// written; empty otherwise.
std::string AccessibleTable(const std::filesystem::path& dir)
{
    if (dir.empty())
        return {};
    const auto found = os::FindFileNoCase(dir, kTableName);
    if (!found || access(found->c_str(), R_OK | W_OK) != 0)
        return {};
    return found->string();
}

// Opens the colour-state table from the configuration directory, else
// from MASTER below the program directory: 0, or -1 (the table is closed).
int OpenColorTable(CDbObj& db, int readOnly)
{
    std::string path = AccessibleTable(gApplSetup.CONFIGDir);
    if (path.empty())
        path = AccessibleTable(os::ResolvePathNoCase(gApplSetup.ZOLVEXDir / "MASTER"));
    if (path.empty()) {
        TraceMsg(0, "%s: not found or not writable\n", kTableName);
        return -1;
    }
    if (db.Open(path.c_str(), readOnly) != 0)
        return -1;
    if (db.FldCount() <= kMinFlds) {
        // The report formats with a shared text buffer: the message is
        // copied out of it first.
        char message[256];
        ReportFileErrorLog(LoadResString(2286, message, sizeof message), path.c_str());
        db.Close();
        return -1;
    }
    if (db.RecCount() <= 0) {
        MessageDlog("%s", GetStr1(1524));
        db.Close();
        return -1;
    }
    TraceMsg(0, "%s geöffnet\n", path.c_str());
    return 0;
}

void CloseColorTable(CDbObj& db)
{
    db.Close();
    TraceMsg(0, "Farben.DBF geschlossen\n");
}

} // namespace

int CStyleMngr::ReadColorStates()
{
    CDbObj db;
    if (OpenColorTable(db, 1) != 0) {
        (void)BuildStyleMenu();
        return -1;
    }
    if (gApplState.InitFinished)
        StatusBarPrintf("%s", GetStr1(1523));
    DeleteAll();
    const int32_t count = db.RecCount();
    for (int32_t rec = 0; rec < count; ++rec) {
        if (db.ReadRec(rec) < 0 || db.GetDel())
            continue;
        std::unique_ptr<CStyle> style = NewStyle(db.GetInt(kTypFld));
        if (!style)
            continue;
        char buf[256];
        if (!IsBlankStr(db.GetText(kUsableFld, buf)) && !db.GetBoolFld(kUsableFld))
            style->SetUsable(0);
        style->mStyleNo = int(rec);
        if (style->ReadRecord(&db) != 0)
            continue;
        AppendStyle(std::move(style));
    }
    CloseColorTable(db);
    mLoaded = 1;
    (void)BuildStyleMenu();
    return 0;
}

int CStyleMngr::WriteColorStates()
{
    if (mStatesFromFile)
        return 1;
    TraceMsg(0, "Farben-Stati werden zurückgeschrieben\n");
    CDbObj db;
    if (OpenColorTable(db, 0) != 0)
        return -1;
    int result = 0;
    for (const auto& style : mEntries) {
        // A style made in the list dialog has no record of its own.
        if (!style || style->mStyleNo < 0 || style->mStyleNo >= db.RecCount())
            continue;
        if (db.ReadRec(style->mStyleNo) < 0) {
            result = -1;
            continue;
        }
        // The changed record is written back in its place.
        db.SetBoolFld(kOnFld, style->mOn);
        if (db.Flush() < 0)
            result = -1;
    }
    if (db.Flush() < 0)
        result = -1;
    CloseColorTable(db);
    if (result != 0)
        ReportReadWriteError(kTableName);
    return result;
}
