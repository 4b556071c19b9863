// The node tool's entry, which says that the tool is not built yet.
#include "SOURCE/elements/NodeTool.h"

#include "SOURCE/dialogs/MessageDlog.h"

namespace {

constexpr int kNodeToolDlg = 220;

} // namespace

std::array<unsigned char, NODETOOL_OPTIONS_SIZE> gNodeToolOptions{};

int RunNodeTool()
{
    NotAvailableNote("RunNodeTool", kNodeToolDlg);
    return -1;
}
