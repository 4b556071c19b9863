// The program's help.
#pragma once

// Opens the compiled HTML help of the language in use at the topic of the
// current command. This system has no viewer for compiled HTML help: the
// trace file says so and the result is -1.
int ShowHtmlHelp();
