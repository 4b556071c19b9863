// The electricity network scenario: a new electricity network CREATE_ELT
// built by clicks alone, four bus bars, links between them, two
// transformers, an inflow (clicked below the end of the first bus bar), a
// generator, three consumers and two switches on a link; three objects are
// then dragged to new places and the network must hold 16 records.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/edit/OpMode.h"

#include <array>

namespace {

constexpr int kEltBusInput = 20283;
constexpr int kEltLinkInput = 20276;
constexpr int kEltStandardMode = 20200;
constexpr int kEltModeConsumer = 5;
constexpr int kEltModePipeValve = 11;
constexpr int kEltModeTransformer = 42;
constexpr int kEltModeGenerator = 43;
constexpr int kEltModeInflow = 53;
constexpr int kEltExpectedCount = 16;

struct EltPoint {
    int X;
    int Y;
};

void EltQueue(int type, const char* text)
{
    gAutoTest->EventList->Add(CDlgEvent(type, text));
}

void EltQueue(int type)
{
    gAutoTest->EventList->Add(CDlgEvent(type, 0));
}

void EltClick(EltPoint p, int flags = 0)
{
    ClickAt(p.X, p.Y, flags);
}

// The new network: its path, the electricity medium by its letter and the
// title of its network parameters.
void EltCreateNetwork(const std::filesystem::path& dir)
{
    TestNewNetwork(dir, "CREATE_ELT", "E", "AutoTest Elt");
}

// Four vertical bus bars, each from its first to its second click.
void EltBusBars()
{
    TestMenuCommand(kEltBusInput);
    constexpr std::array<EltPoint, 8> ends{{{10, 10}, {10, 30}, {20, 10}, {20, 40},
                                            {50, 20}, {50, 30}, {55, 20}, {55, 30}}};
    for (const EltPoint& p : ends)
        EltClick(p);
}

// A link from a new node to the first bus bar, then one from the second
// bus bar to the third; the new node then gets its rated voltage.
void EltLinks()
{
    TestMenuCommand(kEltLinkInput);
    EltClick({5, 15});
    EltClick({10, 15}, MOUSE_RIGHT);
    EltClick({20, 25}, MOUSE_RIGHT);
    EltClick({50, 25}, MOUSE_RIGHT);
    TestMenuCommand(kEltStandardMode);
    EltQueue(TYPE_DOWN);
    EltQueue(TYPE_SHIFT_TAB);
    EltQueue(TYPE_DOWN);
    EltQueue(TYPE_CHARS_AND_RETURN, "110");
    EltClick({5, 15}, MOUSE_DOUBLE);
}

// The elements on the bus bars and the link; each click's dialog takes
// the events queued before it.
void EltElements()
{
    SetOpMode(kEltModeTransformer);
    EltQueue(TYPE_CHARS_AND_RETURN, "T110/20");
    EltClick({10, 20});
    EltClick({20, 20});
    EltQueue(TYPE_CHARS_AND_RETURN, "T20/04");
    EltClick({50, 25});
    EltClick({55, 25});

    SetOpMode(kEltModeInflow);
    EltQueue(TYPE_CHARS, "110");
    EltQueue(TYPE_CHARS_AND_RETURN, "100");
    EltClick({10, 38});

    SetOpMode(kEltModeGenerator);
    EltQueue(TYPE_DOWN);
    EltQueue(TYPE_DOWN);
    EltQueue(TYPE_OK);
    EltClick({20, 12});

    SetOpMode(kEltModeConsumer);
    EltQueue(TYPE_CHARS_AND_RETURN, "10");
    EltClick({10, 25});
    EltQueue(TYPE_CHARS_AND_RETURN, "1");
    EltClick({20, 20});
    EltQueue(TYPE_CHARS_AND_RETURN, "1");
    EltClick({55, 25});

    SetOpMode(kEltModePipeValve);
    EltQueue(TYPE_OK);
    EltClick({30, 25});
    EltClick({40, 25});
}

// Three objects dragged to new places in the standard mode.
void EltDrags()
{
    TestMenuCommand(kEltStandardMode);
    DragMouse(20, 25, 20, 35, 0);
    DragMouse(20, 20, 20, 30, 0);
    DragMouse(20, 40, 25, 70, 0);
}

} // namespace

int TestCreateElectricity(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    gAutoTest->StartTest("Create Electricity-Network");
    EltCreateNetwork(dir);
    EltBusBars();
    EltLinks();
    EltElements();
    EltDrags();
    gAutoTest->CheckElementCount(kEltExpectedCount);
    return 0;
}
