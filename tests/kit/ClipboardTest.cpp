// The in-memory clipboard by named format.
#include "platform/kit/Clipboard.h"
#include "tests/kit/KitFixture.h"

namespace {

using kittest::KitApp;

TEST_F(KitApp, ClipboardKeepsNamedFormatsUntilTheNextWrite)
{
    EXPECT_FALSE(xvt_cb_has_format("ZOLV"));
    ASSERT_TRUE(xvt_cb_open(true));
    EXPECT_FALSE(xvt_cb_open(true)) << "already open";
    const std::string block("ZOLVEX(R)ClipBoard Format Version 1.2\0\x01\x02", 40);
    EXPECT_TRUE(xvt_cb_put_data("ZOLV", block));
    EXPECT_TRUE(xvt_cb_put_data(CB_TEXT, "Stra\xDF" "e"));
    EXPECT_FALSE(xvt_cb_has_format("ZOLV")) << "visible only after close";
    xvt_cb_close();
    EXPECT_TRUE(xvt_cb_has_format("ZOLV"));
    EXPECT_TRUE(xvt_cb_has_format(CB_TEXT));

    EXPECT_FALSE(xvt_cb_get_data("ZOLV")) << "not open";
    ASSERT_TRUE(xvt_cb_open(false));
    EXPECT_EQ(xvt_cb_get_data("ZOLV"), block) << "binary bytes kept";
    EXPECT_EQ(xvt_cb_get_data(CB_TEXT), "Stra\xDF" "e");
    EXPECT_FALSE(xvt_cb_get_data("BMP"));
    EXPECT_FALSE(xvt_cb_put_data("ZOLV", "x")) << "opened for reading";
    xvt_cb_close();

    ASSERT_TRUE(xvt_cb_open(true));
    xvt_cb_put_data(CB_TEXT, "neu");
    xvt_cb_close();
    EXPECT_FALSE(xvt_cb_has_format("ZOLV")) << "a write replaces every format";
}

} // namespace
