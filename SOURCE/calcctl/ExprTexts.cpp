// The expression text objects as far as they are built.
#include "SOURCE/calcctl/ExprTexts.h"

#include "SOURCE/base/Trace.h"

int InitExprTexts()
{
    TraceMsg(1, "InitExprTexts: the expression texts are not prepared: not available yet\n");
    return -1;
}
