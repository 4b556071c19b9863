// Loads the support-report text library by path at run time, as the
// support-report tool does, and prints its counts and every text by table
// and index. The texts are written as their Windows-1252 bytes; carriage
// returns and line feeds show as \r and \n so that each text stays on its
// line.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

using TextLookup = const char* (*)(int);
using CountLookup = int (*)();

struct TrebuxLookups {
    TextLookup String = nullptr;
    TextLookup ErrorType = nullptr;
    TextLookup Invocation = nullptr;
    CountLookup ErrorCount = nullptr;
    CountLookup InvocationCount = nullptr;
};

template <typename Fn>
bool FindLookup(void* lib, const char* name, Fn& out)
{
    out = reinterpret_cast<Fn>(dlsym(lib, name));
    if (out == nullptr)
        std::fprintf(stderr, "trebuxtexte_client: %s is not exported\n", name);
    return out != nullptr;
}

std::string Visible(const char* text)
{
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\r')
            out += "\\r";
        else if (*p == '\n')
            out += "\\n";
        else
            out += *p;
    }
    return out;
}

void PrintTable(const char* name, TextLookup lookup, int count)
{
    for (int i = 0; i < count; ++i) {
        const char* text = lookup(i);
        std::printf("%s %d: %s\n", name, i, text ? Visible(text).c_str() : "(none)");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: trebuxtexte_client <path of libtrebuxtexte.so>\n");
        return 2;
    }
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        std::fprintf(stderr, "trebuxtexte_client: %s\n", dlerror());
        return 1;
    }
    TrebuxLookups tb;
    // Every lookup runs, so that each missing export is named.
    const bool lookups[] = {FindLookup(lib, "TBGetString", tb.String),
                            FindLookup(lib, "TBGetErrorType", tb.ErrorType),
                            FindLookup(lib, "TBGetInvocation", tb.Invocation),
                            FindLookup(lib, "TBGetErrorCount", tb.ErrorCount),
                            FindLookup(lib, "TBGetInvocationCount", tb.InvocationCount)};
    const bool found = std::all_of(std::begin(lookups), std::end(lookups), [](bool b) { return b; });
    if (!found) {
        dlclose(lib);
        return 1;
    }
    const int errors = tb.ErrorCount();
    const int invocations = tb.InvocationCount();
    std::printf("TBGetErrorCount: %d\nTBGetInvocationCount: %d\n", errors, invocations);
    // The wizard texts have no count of their own: the tool knows their 33
    // numbers.
    PrintTable("TBGetString", tb.String, 33);
    PrintTable("TBGetErrorType", tb.ErrorType, errors);
    PrintTable("TBGetInvocation", tb.Invocation, invocations);
    dlclose(lib);
    return 0;
}
