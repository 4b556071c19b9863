// Text to the clipboard: the text is converted and put in one open-close
// bracket, so that a failure leaves the clipboard closed.
#include "SOURCE/edit/ClipText.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/SystemReports.h"
#include "platform/kit/Clipboard.h"

#include <climits>
#include <cstdio>
#include <string>

int PutTextOnClipboard(const char* text, size_t length)
{
    std::string bytes(text ? text : "", text ? length : 0);
    // The umlaut conversion works on a terminated text.
    OemUmlautsToAnsi(bytes.data());
    if (!xvt_cb_open(true)) {
        InternalError("Clippoard Open Failed", 0, __FILE__, __LINE__);
        return -1;
    }
    const bool put = xvt_cb_put_data(CB_TEXT, bytes);
    xvt_cb_close();
    if (!put) {
        char grouped[32];
        char error[256] = {};
        (void)GetLastErrorText(error, sizeof error);
        const int32_t shown = length > size_t(INT32_MAX) ? INT32_MAX : int32_t(length);
        char message[400];
        std::snprintf(message, sizeof message, "Unable to copy %s Bytes %s",
                      FormatIntGrouped(shown, grouped, sizeof grouped), error);
        InternalError(message, 0, __FILE__, __LINE__);
        return -1;
    }
    return 0;
}
