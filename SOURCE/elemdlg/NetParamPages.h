// The network-parameter pages opened from the general network-parameter
// dialog.
#pragma once

// Shows the pages with help number HelpNo: 0, or -1 when they cannot be
// shown. The pages are not part of the program yet: a trace line says so
// and the result is -1.
int RunNetParamPages(int HelpNo);
