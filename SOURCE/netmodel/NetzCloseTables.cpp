// Writing the changed tables at the close of a network: copies of the old
// files first, the old file back for every table that could not be written,
// and a message naming each of them.
#include "SOURCE/netmodel/NetzCloseTables.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtTableNotSaved = 9642;

// A name beside the file that no file has yet.
fs::path FreeCopyName(const fs::path& File)
{
    std::error_code ec;
    for (int n = 0;; ++n) {
        fs::path copy = File;
        copy += n == 0 ? std::string(".closing") : ".closing" + std::to_string(n);
        if (!fs::exists(copy, ec) && !ec)
            return copy;
        if (ec)
            return {};
    }
}

// The copies of the changed tables; false when one could not be made (the
// copies made so far are removed again).
bool CopyChangedTables(CNetzManager& Netz, std::vector<CTableBackup>& Backups)
{
    for (uint16_t i = 1; i <= Netz.mMaxObj; ++i) {
        if (!Netz.NeedsDBWrite(i))
            continue;
        CTableBackup b{i, fs::path(Netz.mObjects[i]->mDB->Path()), {}};
        b.Copy = FreeCopyName(b.File);
        std::error_code ec;
        if (b.Copy.empty() || !fs::copy_file(b.File, b.Copy, ec)) {
            TraceMsg(0, "Closing Network: no copy of \"%s\" could be made (%s); no table is written\n",
                     b.File.c_str(), ec.message().c_str());
            if (!b.Copy.empty())
                fs::remove(b.Copy, ec);
            for (const CTableBackup& made : Backups)
                fs::remove(made.Copy, ec);
            Backups.clear();
            return false;
        }
        Backups.push_back(std::move(b));
    }
    return true;
}

} // namespace

std::vector<CTableBackup> WriteTablesAtClose(CNetzManager& Netz)
{
    std::vector<CTableBackup> backups;
    if (!CopyChangedTables(Netz, backups)) {
        // Every changed table is reported as not written afterwards; its
        // file is the old one, there is nothing to give back.
        for (uint16_t i = 1; i <= Netz.mMaxObj; ++i)
            if (Netz.NeedsDBWrite(i))
                backups.push_back({i, fs::path(Netz.mObjects[i]->mDB->Path()), {}});
    } else if (Netz.WriteAllDB() != 0) {
        TraceMsg(0, "CloseAllDB: not every changed table could be written\n");
    }
    for (CTableBackup& b : backups) {
        b.Unwritten = Netz.NeedsDBWrite(b.Typ) != 0;
        b.Records = long(Netz.mObjects[b.Typ]->RecCount());
    }
    return backups;
}

void RestoreUnwrittenTables(const std::vector<CTableBackup>& Backups)
{
    for (const CTableBackup& b : Backups) {
        std::error_code ec;
        if (!b.Unwritten) {
            fs::remove(b.Copy, ec);
            continue;
        }
        if (!b.Copy.empty()) {
            fs::rename(b.Copy, b.File, ec);
            if (ec)
                TraceMsg(0, "Closing Network: the old table stays in \"%s\" (%s)\n", b.Copy.c_str(),
                         ec.message().c_str());
        }
        TraceMsg(0, "Closing Network: \"%s\" not written, %ld records not saved\n", b.File.c_str(), b.Records);
        MessageDlog(GetStr1(kTxtTableNotSaved), b.File.c_str(), b.Records);
    }
}
