// The preview of a network: its general parameters give name, medium,
// title and the time of the last change; every other element type's file
// adds its size, and each table its record count.
#include "SOURCE/dialogs/NetPreview.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace {

constexpr uint16_t kGenParamTyp = 12;
constexpr int kTxtTableOpenFailed = 2180;
constexpr int kTxtDiskSize = 1280;
// The record counts stand in a column behind the table names.
constexpr int kPreviewTabStop = 100;

bool IsFile(const std::filesystem::path& file)
{
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

int64_t FileSize(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : int64_t(size);
}

// The file's modification time in the shell's date format.
std::string ChangeTime(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto when = std::filesystem::last_write_time(file, ec);
    if (ec)
        return {};
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(when));
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// The records of type typ's table, or -1 when it cannot be opened.
int32_t TableRecords(const std::filesystem::path& file)
{
    CDbObj table;
    if (table.Open(file.string().c_str(), 1) != 0)
        return -1;
    const int32_t count = table.RecCount();
    table.Close();
    return count;
}

} // namespace

int64_t NetPreviewText(const char* name, const std::filesystem::path& dir, int countOnly, int32_t* recTotal,
                       std::string* text)
{
    if (!countOnly && text)
        text->clear();
    if (!gElementMngr || !name)
        return 0;
    const std::filesystem::path params = NetFileName(kGenParamTyp, name, dir);
    if (!IsFile(params))
        return 0;
    int64_t total = FileSize(params);
    const std::string changed = ChangeTime(params);
    if (!countOnly && text) {
        char title[512] = {};
        char medium[256] = {};
        (void)ReadNetTitleAndMedium(dir, name, title, sizeof title, medium, sizeof medium);
        OemUmlautsToAnsi(title);
        *text += std::string(name) + " (" + medium + ")\n" + title + "\n";
    }
    for (int typ = 0; typ <= gElementMngr->Count(); ++typ) {
        if (typ == kGenParamTyp || !gElementMngr->HasDesc(typ))
            continue;
        const CElementDesc* desc = gElementMngr->Get(typ);
        if (!desc->HasNetFile())
            continue;
        const std::filesystem::path file = NetFileName(uint16_t(typ), name, dir);
        if (!IsFile(file))
            continue;
        total += FileSize(file);
        if (!desc->HasRecords() || !desc->HasMasterFile())
            continue;
        const int32_t count = TableRecords(file);
        if (count < 0) {
            MessageDlog(GetStr1(kTxtTableOpenFailed), file.string().c_str());
            continue;
        }
        if (recTotal)
            *recTotal += count;
        if (!countOnly && text) {
            char line[300];
            std::snprintf(line, sizeof line, "%s\t%ld\n", desc->Name(), long(count));
            *text += line;
        }
    }
    if (!countOnly && text) {
        char size[32];
        *text += std::string(GetStr1(kTxtDiskSize)) + " " + FormatByteSize64(total, size) + "\n" + changed + "\n";
    }
    return total;
}

int64_t NetPreview(WINDOW win, const char* name, const std::filesystem::path& dir, int countOnly, int32_t* recTotal)
{
    std::string text;
    const int64_t total = NetPreviewText(name, dir, countOnly, recTotal, &text);
    if (!countOnly && win != NULL_WIN) {
        const WINDOW ctl = xvt_win_get_ctl(win, NETDLG_PREVIEW);
        if (ctl != NULL_WIN) {
            kit::SetCtlTabStop(ctl, kPreviewTabStop);
            xvt_vobj_set_title(ctl, text.c_str());
        }
    }
    return total;
}

int64_t NetDiskSize(const char* name, const std::filesystem::path& dir)
{
    return NetPreviewText(name, dir, 1, nullptr, nullptr);
}
