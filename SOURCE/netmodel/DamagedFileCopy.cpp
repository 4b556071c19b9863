// The copy of a damaged network file taken before it is first written
// over.
#include "SOURCE/netmodel/DamagedFileCopy.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtDamagedKept = 9643;
constexpr int kTxtDamagedNotKept = 9644;

} // namespace

fs::path DamagedCopyName(const fs::path& Path)
{
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path copy = Path;
        copy += n == 1 ? std::string(".damaged") : ".damaged" + std::to_string(n);
        // A name that cannot be asked about is tried: the copy then fails
        // and says so.
        if (!fs::exists(fs::symlink_status(copy, ec)))
            return copy;
    }
}

int KeepDamagedOriginal(const fs::path& Path)
{
    std::error_code ec;
    if (!fs::exists(Path, ec))
        return 0;
    const fs::path copy = DamagedCopyName(Path);
    // copy_file refuses an existing target, so an earlier copy is never
    // overwritten.
    if (!fs::copy_file(Path, copy, fs::copy_options::none, ec)) {
        TraceMsg(0, "The damaged file \"%s\" could not be kept (%s); it is not written over\n", Path.c_str(),
                 ec.message().c_str());
        MessageDlog(GetStr1(kTxtDamagedNotKept), Path.c_str());
        if (ec != std::errc::file_exists)
            fs::remove(copy, ec);
        return -1;
    }
    TraceMsg(0, "The damaged file \"%s\" is kept as \"%s\"\n", Path.c_str(), copy.c_str());
    MessageDlog(GetStr1(kTxtDamagedKept), Path.c_str(), copy.c_str());
    return 0;
}
