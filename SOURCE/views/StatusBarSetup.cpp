// The stored setup of the status bar: which fields are visible.
#include "SOURCE/views/StatusBar.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

namespace {

constexpr const char* kCtx = "StatusBarSetup";
// More fields than the bar has is damage.
constexpr int16_t kMaxStoredFields = STATUS_BAR_FIELDS;

StatusBarField* FieldById(int16_t id)
{
    for (StatusBarField& f : gStatusBarFields)
        if (f.FieldId == id)
            return &f;
    return nullptr;
}

} // namespace

int StatusBarSetupReadWrite(int Write, CBinFile& File, int32_t Version, int KeepFlags)
{
    if (ReadWriteDdrTag(Write, File, kCtx) < 0)
        return -1;
    int16_t count = STATUS_BAR_FIELDS;
    if (ReadWriteNum(Write, count, File, kCtx) != 0)
        return -1;
    if (!Write && (count < 0 || count > kMaxStoredFields)) {
        TraceMsg(0, "%s: %d fields\n", kCtx, int(count));
        File.Fail();
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        StatusBarField* field = Write ? &gStatusBarFields[size_t(i)] : nullptr;
        int16_t id = field ? field->FieldId : int16_t(i + 1);
        int16_t visible = field ? int16_t(field->Visible) : 0;
        if (VersionAtLeast(Version, "6.4") && ReadWriteNum(Write, id, File, kCtx) != 0)
            return -1;
        if (ReadWriteNum(Write, visible, File, kCtx) != 0)
            return -1;
        if (!Write && !KeepFlags)
            if (StatusBarField* f = FieldById(id))
                f->Visible = visible;
    }
    return ReadWriteDdrTag(Write, File, kCtx) < 0 ? -1 : 0;
}
