// The network comparison: not available yet, and never reported as done.
#include "SOURCE/elemdlg/NetCompare.h"

#include "SOURCE/base/Trace.h"

int CompareNetworks(const char* name, const std::filesystem::path& dir, const std::filesystem::path& other)
{
    TraceMsg(0, "Network comparison of \"%s\" in \"%s\" with \"%s\": not available, no Compare.txt written\n",
             name ? name : "", dir.c_str(), other.c_str());
    return -1;
}
