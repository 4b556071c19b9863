// The open undo step and its title.
#include "SOURCE/edit/UndoStep.h"

#include <string>

namespace {

std::string& StepTitle()
{
    static std::string sTitle;
    return sTitle;
}

} // namespace

void BeginUndoStep(const char* title)
{
    StepTitle() = title ? title : "";
}

void EndUndoStep(int)
{
    StepTitle().clear();
}

const char* UndoStepTitle()
{
    return StepTitle().c_str();
}
