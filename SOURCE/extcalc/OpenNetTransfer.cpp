// The transfer of the open network into the network of an outside
// program's file.
#include "SOURCE/extcalc/OpenNetTransfer.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"

int TransferOpenNetwork(std::unique_ptr<CIMEXNetWork> Net, const char* StatusText)
{
    auto own = BuildZLIMEXObj(UseCurrentNetwork);
    if (!own)
        return -1;
    StatusWinText(0, 0, "%s", StatusText);
    const int rc = Net->Transfer(own.get());
    own.reset();
    Net.reset();
    CloseStatusWinIfTemp();
    if (rc) {
        char message[256];
        MessageDlog("%s", GetImexErrorMessage(rc, message));
    }
    return rc;
}
