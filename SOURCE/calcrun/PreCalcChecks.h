// The checks the Calculate command runs before a calculation.
#pragma once

// The pre-calculation checks of the open network: 0 to go on, -1 when a
// fatal fault was found and the calculation must not run.
int RunPreCalcChecks();
// 1 when the calculation log BER.TXT can be opened in the temporary
// directory, else 0.
int CanWriteCalcLog();
