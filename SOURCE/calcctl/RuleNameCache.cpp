// The control rules' name cache of the open network.
#include "SOURCE/calcctl/RuleNameCache.h"

#include "SOURCE/base/Trace.h"

int ReadWriteRuleNameCache(int Write)
{
    TraceMsg(1, "ReadWriteRuleNameCache: the control rules' name cache is not %s: control rules are not available "
                "yet\n",
             Write ? "written" : "read");
    return -1;
}
