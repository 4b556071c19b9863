// The table editor's start-up and shutdown steps that are not built yet
// (tables opened directly) say so in the trace.
#include "SOURCE/editor/EdiStartStop.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <string>

void CloseDbfInEdi()
{
    TraceMsg(1, "CloseDbfInEdi: no table is opened directly in the editor yet\n");
}

int OpenDbfInEdi(const char* Name, const std::filesystem::path& Dir, int)
{
    const std::string path = (Dir / (Name ? Name : "")).string();
    TraceMsg(0, "OpenDbfInEdi: \"%s\" cannot be opened in an editor window yet\n", path.c_str());
    MessageDlog(GetStr1(1373), path.c_str(), 91);
    return -1;
}
