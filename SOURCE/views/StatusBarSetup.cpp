// The setup of the status bar: which fields are visible, chosen in a check
// list and stored in the configuration file.
#include "SOURCE/views/StatusBar.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/NameListDlog.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kCtx = "StatusBarSetup";
// More fields than the bar has is damage.
constexpr int16_t kMaxStoredFields = STATUS_BAR_FIELDS;

constexpr int kTitleTextId = 3138;
constexpr int kHelpContext = 10561;
constexpr size_t kXField = 6;
constexpr size_t kYField = 7;

// The fields the user chooses: all but the main text, and the y field,
// which follows the x field.
std::vector<size_t> ChoosableFields()
{
    std::vector<size_t> fields;
    for (size_t i = 1; i < gStatusBarFields.size(); ++i)
        if (i != kYField)
            fields.push_back(i);
    return fields;
}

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

void StatusBarSetupDialog()
{
    const std::vector<size_t> fields = ChoosableFields();
    NameList names;
    std::vector<int32_t> states;
    for (size_t i : fields) {
        names.emplace_back(GetStr1(gStatusBarFields[i].NameTextId));
        states.push_back(gStatusBarFields[i].Visible ? 1 : 0);
    }
    const std::string title = GetStr1(kTitleTextId);
    const int keptHelp = gApplState.HelpContext;
    gApplState.HelpContext = kHelpContext;
    const bool ok = CheckListDlog(names, states, title.c_str());
    gApplState.HelpContext = keptHelp;
    if (!ok)
        return;
    for (size_t k = 0; k < fields.size(); ++k)
        gStatusBarFields[fields[k]].Visible = states[k] ? 1 : 0;
    gStatusBarFields[kYField].Visible = gStatusBarFields[kXField].Visible;
    RedrawStatusBar();
}
