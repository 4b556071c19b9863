// Pasting a clipboard picture: the permission is asked as for any new
// picture object; the picture itself is not taken yet, which the trace
// file says instead of reporting a paste.
#include "SOURCE/maps/PictPaste.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Trace.h"

namespace {

// The manager of the background pictures.
constexpr int kPictMngr = 22;

} // namespace

int PasteClipboardPicture()
{
    if (!CanEditObjType(kPictMngr, OBJ_ACCESS_CREATE, 0))
        return -1;
    TraceMsg(0, "PasteClipboardPicture: pictures from the clipboard are not available on this system\n");
    return -1;
}
