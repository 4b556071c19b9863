// Configuration files. The reader and writer of the configuration format
// are not part of this program yet: each call says so in the trace file and
// gives -1, so that no caller takes a configuration as loaded.
#include "SOURCE/shell/KonfigLoad.h"

#include "SOURCE/base/Trace.h"

int gKnfLoadParts = 1;

int LoadKonfigEntry(const std::filesystem::path& Spec, int Parts)
{
    TraceMsg(0, "LoadKonfigEntry: configuration file \"%s\" (parts %d) not loaded: configuration files can not be "
                "read yet\n",
             Spec.c_str(), Parts);
    return -1;
}

int ReadWriteIni(int Write, char Letter)
{
    TraceMsg(1, "ReadWriteIni: configuration of medium '%c' not %s: configuration files can not be %s yet\n",
             Letter ? Letter : '?', Write ? "written" : "read", Write ? "written" : "read");
    return -1;
}
