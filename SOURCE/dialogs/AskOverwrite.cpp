// The overwrite question: the base services' question, asked through the
// dialogs once the program has installed them as the question hook.
#include "SOURCE/dialogs/AskOverwrite.h"

#include "SOURCE/base/UserMessages.h"

int AskOverwriteFile(const char* path, int* overwriteAll, int withSkip)
{
    return BaseAskOverwriteFile(path, overwriteAll, withSkip);
}
