// The table of log types and the operations on their files: rotation to
// "Old-<name>", deletion, showing and the log menu.
#include "SOURCE/base/LogTypes.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MenuItemDef.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/WindowHooks.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::array<std::unique_ptr<LogTypeDef>, MAXLOGTYPES + 1> gLogTypes;

namespace {

struct LogTypeRow {
    const char* file;
    int caption;
    int title;
    int operation;
    int flags;
};

constexpr LogTypeRow kLogTypes[MAXLOGTYPES - 1] = {
    {"Abver.log", 3331, 3333, 0, 0},         {"Abver.err", 3332, 3332, 0, 7},
    {"Event.log", 3925, 3921, 0, 2},         {"BER.TXT", 20011, 2392, 0, 2},
    {"FIND.TXT", 3516, 3516, 0, 2},          {"Open.err", 3762, 3762, 32017, 7},
    {"Reor.log", 3324, 3306, 3324, 0},       {"Reor.err", 3329, 3328, 3324, 7},
    {"Import.log", 3325, 3177, 20311, 0},    {"Import.err", 3330, 3330, 20311, 7},
    {"Paste.log", 3326, 3168, 32044, 0},     {"Paste.err", 3321, 3321, 32044, 7},
    {"VerBra.log", 3327, 2940, 20251, 0},    {"VerBra.err", 3322, 3322, 20251, 7},
    {"Assign.log", 3770, 3770, 20327, 0},    {"Assign.err", 3771, 3771, 20327, 7},
    {"HiPol.log", 3526, 3526, 20250, 0},     {"HiPol.err", 3527, 3527, 20250, 7},
    {"FireFlow.log", 20261, 20261, 20261, 2}, {"Routing.log", 3785, 3785, 20320, 2},
    {"NodeLink.log", 3571, 3571, 20436, 2},  {"Reduct.log", 20254, 20254, 20254, 2},
    {"Summary.log", 3416, 3416, 0, 0},
};

constexpr int kReorLogType = 7;

// Set by RotateLogFilesNow: the next RotateAllLogFiles does nothing.
bool sSkipNextRotation = false;

// The text of that number without "~" and "...".
char* MenuText(int textId, char* out, size_t size)
{
    LoadResString(textId, out, size);
    StrReplaceAll(out, size, "~", "");
    StrReplaceAll(out, size, "...", "");
    return out;
}

bool ValidType(int type)
{
    if (type > NULL_LOG && type < MAXLOGTYPES && gLogTypes[type])
        return true;
    AssertFailed("Typ > NULL_LOG && Typ < MAXLOGTYPES", __FILE__, __LINE__);
    return false;
}

} // namespace

void LogTypeDef::Init(const char* fileName, int opTextId, int captionTextId, int titleTextId, int flags)
{
    std::snprintf(mFileName, sizeof mFileName, "%s", fileName);
    MenuText(captionTextId, mCaption, sizeof mCaption);
    mCaptionTextId = captionTextId;
    mTitleTextId = titleTextId;
    mOpTextId = opTextId;
    mFlags = flags;
}

void LogTypeDef::InitOwn(const char* fileName, const char* caption)
{
    std::snprintf(mFileName, sizeof mFileName, "%s", fileName);
    std::snprintf(mCaption, sizeof mCaption, "%s", caption);
}

char* LogTypeDef::Path(char* out, size_t size) const
{
    return TempFilePath(mFileName, out, size);
}

int LogTypeDef::Exists() const
{
    char path[512];
    std::error_code ec;
    return std::filesystem::is_regular_file(Path(path, sizeof path), ec) ? 1 : 0;
}

int LogTypeDef::CanBeOpened() const
{
    char path[512];
    std::FILE* f = std::fopen(Path(path, sizeof path), "a+");
    if (!f)
        return 0;
    std::fclose(f);
    return 1;
}

int LogTypeDef::RotateLogTypeFile() const
{
    if (!Exists())
        return 0;
    char path[512];
    char oldName[64];
    char oldPath[512];
    std::snprintf(oldName, sizeof oldName, "Old-%s", mFileName);
    TempFilePath(oldName, oldPath, sizeof oldPath);
    std::error_code ec;
    std::filesystem::remove(oldPath, ec);
    std::filesystem::rename(Path(path, sizeof path), oldPath, ec);
    return 1;
}

void LogTypeDef::DeleteLogTypeFile() const
{
    char path[512];
    std::error_code ec;
    std::filesystem::remove(Path(path, sizeof path), ec);
}

const char* LogTypeDef::Title() const
{
    return GetStr1(mTitleTextId);
}

const char* LogTypeDef::OperationName(char* buffer, size_t size) const
{
    if (mOpTextId == 0) {
        std::snprintf(buffer, size, "?");
        return buffer;
    }
    return MenuText(mOpTextId, buffer, size);
}

void InitLogTypes()
{
    for (int i = 1; i < MAXLOGTYPES; ++i) {
        const LogTypeRow& row = kLogTypes[i - 1];
        gLogTypes[i] = std::make_unique<LogTypeDef>();
        gLogTypes[i]->Init(row.file, row.operation, row.caption, row.title, row.flags);
    }
}

void FreeLogTypes()
{
    for (auto& type : gLogTypes)
        type.reset();
}

char* TempFilePath(const char* fileName, char* out, size_t size)
{
    return BuildPath(fileName, gApplSetup.TEMPDir, out, size);
}

void RotateAllLogFiles()
{
    if (sSkipNextRotation) {
        sSkipNextRotation = false;
        return;
    }
    for (int i = 1; i < MAXLOGTYPES; ++i)
        if (gLogTypes[i])
            gLogTypes[i]->RotateLogTypeFile();
    char path[512];
    std::error_code ec;
    std::filesystem::remove(TempFilePath("VerBraEr.log", path, sizeof path), ec);
}

void RotateLogFilesNow()
{
    sSkipNextRotation = false;
    RotateAllLogFiles();
    sSkipNextRotation = true;
}

// The calculation log would use the medium's own result viewer and the
// window option from the general network parameters; neither exists in
// the network model yet, so it is shown like the others.
void ShowLogType(int type)
{
    if (!ValidType(type))
        return;
    const LogTypeDef& def = *gLogTypes[type];
    const int kind = (def.Flags() & LOGTYPE_ERRORLOG) ? RESULTTEXTWIN2 : 0;
    BaseOpenResultTextWin(gApplSetup.TEMPDir, def.FileName(), def.Title(), kind, 0);
}

int LogTypeMenuDisabled(int type)
{
    if (!ValidType(type))
        return 0;
    if (!gLogTypes[type]->Exists())
        return 1;
    return type != kReorLogType && !BaseIsNetworkOpen() ? 1 : 0;
}

int BuildLogMenuEntries(MenuItemDef* items)
{
    int n = 0;
    for (int i = 1; i < MAXLOGTYPES; ++i) {
        if (!gLogTypes[i])
            continue;
        MenuItemDef& item = items[n++];
        item = MenuItemDef{};
        item.Title = gLogTypes[i]->Caption();
        item.IntHandler = ShowLogType;
        item.DisablePred = LogTypeMenuDisabled;
        item.Arg = i;
        item.Id = i == 4 ? LOGTYPE_CALC_COMMAND : 0;
        if (gLogTypes[i]->Flags() & LOGTYPE_SEPARATOR) {
            MenuItemDef& sep = items[n++];
            sep = MenuItemDef{};
            sep.Title = "";
            sep.Flags = 1;
        }
    }
    MarkMenuItemsEnd(&items[n]);
    return n;
}

void ListErrorLogs(CLogFile* log)
{
    if (!log)
        return;
    log->Printf(LOG_ERROR, "%s", GetStr1(3420));
    char name[256];
    for (int i = 1; i < MAXLOGTYPES; ++i) {
        const LogTypeDef* def = gLogTypes[i].get();
        if (def && (def->Flags() & LOGTYPE_LISTERRORS) && def->Exists())
            log->Printf(LOG_ERROR, GetStr2(3419), def->OperationName(name, sizeof name));
    }
}
