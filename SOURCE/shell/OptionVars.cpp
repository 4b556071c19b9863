// The option records with their defaults.
#include "SOURCE/shell/OptionVars.h"

OptnGraf gOptnGraf;
OptnEdi gOptnEdi;
Optn gOptn;
OptnDigi gOptnDigi;
OptnTool gOptnTool;
NewObjPrefs gNewObjPrefs;
OptnPrn gOptnPrn;
UserSizes gUserSizes;
Colors gColors;
CheckNodes gCheckNodes;
int gRunningMenuCommand = 0;
int gDigiInput = 0;
