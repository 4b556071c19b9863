// The catalogue commands of the settings menu open one catalogue each; the
// menu entry must name the catalogue it opens, by the catalogue's own name
// text, in both language bundles. Before, the entries named other
// catalogues (the profile catalogue's entry read "pipe catalogue").
#include "res/Bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Menu command, the name text of the catalogue whose dialog it opens.
struct CatalogueEntry {
    int command;
    int nameText;
};
constexpr CatalogueEntry kEntries[] = {
    {20228, 2241}, // consumption profiles, dialog 154
    {20229, 2182}, // pump types, dialog 153
    {20305, 792},  // reservoir types, dialog 191
    {20230, 725},  // pipe types, dialog 155
    {20404, 3031}, // streets, dialog 192
    {20231, 2981}, // cable types, dialog 177
    {20232, 2982}, // transformer types, dialog 178
    {20233, 2983}, // generator types, dialog 182
    {20234, 2972}, // Euler rain types, dialog 179
    {20463, 799},  // control flap types, dialog 233
};

// The menu text as the user reads it: without the mnemonic mark and the
// dots of an entry that opens a dialog.
std::string Shown(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '~'), text.end());
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0)
        text.resize(text.size() - 3);
    return text;
}

TEST(CatalogueMenuTexts, EachEntryNamesTheCatalogueItOpens)
{
    for (const char* stem : {"ZLXRESDE", "ZLXRESUS"}) {
        res::Bundle bundle;
        std::string error;
        ASSERT_EQ(bundle.Load(res::BundleRoot() / stem, error), res::kLoadOk) << error;
        for (const CatalogueEntry& e : kEntries) {
            const std::string* menu = bundle.Text(e.command);
            const std::string* name = bundle.Text(e.nameText);
            ASSERT_NE(menu, nullptr) << stem << " " << e.command;
            ASSERT_NE(name, nullptr) << stem << " " << e.nameText;
            EXPECT_EQ(Shown(*menu), *name) << stem << " " << e.command;
        }
    }
}

} // namespace
