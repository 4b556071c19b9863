// The online-simulation switch of the program.
#include "SOURCE/shell/OnlineMode.h"

namespace {

int sgOnlineMode = 0;

} // namespace

int IsOnlineMode()
{
    return sgOnlineMode;
}

void SetOnlineMode(int online)
{
    sgOnlineMode = online ? 1 : 0;
}
