// The expression text objects prepared at start-up.
#pragma once

// Prepares the expression text objects. Not built yet: traced, -1.
int InitExprTexts();
