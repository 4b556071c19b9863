// Which catalogue tables serve which medium.
#pragma once

// 1 when catalogue table Index serves networks of the medium: 2, 3 and 13
// every medium that is neither electric nor storm water; 4 every medium but
// storm water; 5, 6 and 7 only electric media; 8 only storm water; 10 only
// water media; all others every medium. Else 0.
int TypeTableServesMedium(int Index, char Medium);
