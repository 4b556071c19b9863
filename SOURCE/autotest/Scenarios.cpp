// The unit-test slot.
#include "SOURCE/autotest/Scenarios.h"

int RunUnitTests()
{
    return 0;
}
