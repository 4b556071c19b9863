// The selection dialog over a list of lines: until the list dialog exists
// the lines are shown, and no line can be chosen.
#include "SOURCE/dialogs/NameListDlog.h"

#include "SOURCE/base/Trace.h"
#include "platform/kit/Question.h"

#include <string>

int SelectFromNameList(const char* const* names, const int*, int initialTag)
{
    std::string text;
    for (int i = 0; names && names[i]; ++i)
        text.append(names[i]).append("\n");
    TraceMsg(1, "SelectFromNameList: no list dialog yet, the lines are shown without a choice\n");
    kit::Note(text);
    return initialTag;
}
