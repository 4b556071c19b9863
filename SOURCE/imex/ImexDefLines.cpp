// The label and separator lines of the printed definitions.
#include "SOURCE/imex/ImexDefLines.h"

#include "SOURCE/base/ResStrings.h"

int ImexWriteDefLine(std::FILE* File, int Indent, int Width, int LabelText, const std::optional<std::string>& Value,
                     bool Quoted)
{
    const char* label = GetStr1(LabelText);
    int written = 0;
    if (!Value)
        written = std::fprintf(File, "%*s%*s\n", Indent, "", Width, label);
    else if (Quoted)
        written = std::fprintf(File, "%*s%*s : '%s'\n", Indent, "", Width, label, Value->c_str());
    else
        written = std::fprintf(File, "%*s%*s : %s\n", Indent, "", Width, label, Value->c_str());
    return written < 0 ? -1 : 0;
}

int ImexWriteDefRule(std::FILE* File, int Indent, int Count)
{
    const std::string line = std::string(size_t(Indent), ' ') + std::string(size_t(Count), '=') + "\n";
    return std::fputs(line.c_str(), File) < 0 ? -1 : 0;
}
