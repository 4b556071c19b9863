// The dialogs that the automatic test runs drive through queued keys: each
// exists in both language bundles with the same controls in the same
// order, so that Tab, Shift+Tab and the typed texts reach the same fields
// whatever the language; the first control that takes the focus is the
// same; a dialog with buttons has its OK button as control 1; and the
// check list of the test selection walks in the order of its table.
#include "res/Bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The dialogs the test scenarios and the services they call open.
constexpr int kScenarioDialogs[] = {103, 106, 107, 117, 118, 119, 124, 128, 131, 145, 150, 151, 153, 154, 155, 159,
                                    160, 162, 171, 174, 187, 190, 192, 195, 198, 207, 209, 221, 222, 300, 301, 596};

bool TakesFocus(const res::DialogControl& c)
{
    return c.Kind != "text" && c.Kind != "group";
}

// The controls in the order Tab walks them: "id kind", one per control
// that takes the focus.
std::vector<std::string> TabOrder(const res::DialogTemplate& t)
{
    std::vector<std::string> order;
    for (const res::DialogControl& c : t.Controls)
        if (TakesFocus(c))
            order.push_back(std::to_string(c.Id) + " " + c.Kind);
    return order;
}

class ScenarioDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_EQ(res::kLoadOk, mDe.Load(res::BundleRoot() / "ZLXRESDE", error)) << error;
        ASSERT_EQ(res::kLoadOk, mUs.Load(res::BundleRoot() / "ZLXRESUS", error)) << error;
    }
    res::Bundle mDe;
    res::Bundle mUs;
};

TEST_F(ScenarioDialogs, EachExistsInBothLanguagesWithOneTabOrder)
{
    for (const int no : kScenarioDialogs) {
        const res::DialogTemplate* de = mDe.Dialog(no);
        const res::DialogTemplate* us = mUs.Dialog(no);
        ASSERT_NE(de, nullptr) << no;
        ASSERT_NE(us, nullptr) << no;
        const std::vector<std::string> order = TabOrder(*de);
        ASSERT_FALSE(order.empty()) << no << ": nothing takes the focus";
        EXPECT_EQ(order, TabOrder(*us)) << no;
        bool buttons = false;
        bool ok = false;
        for (const res::DialogControl& c : de->Controls) {
            buttons = buttons || c.Kind == "button";
            ok = ok || (c.Kind == "button" && c.Id == 1);
        }
        EXPECT_TRUE(!buttons || ok) << no << ": the OK command is control 1";
    }
}

TEST_F(ScenarioDialogs, TheTestSelectionWalksInItsOrder)
{
    const res::DialogTemplate* list = mDe.Dialog(596);
    ASSERT_NE(list, nullptr);
    // The list has the focus first; Tab goes on to OK, Cancel, all, none.
    EXPECT_EQ(TabOrder(*list), (std::vector<std::string>{"10 list", "1 button", "2 button", "20 button", "21 button"}));
}

} // namespace
