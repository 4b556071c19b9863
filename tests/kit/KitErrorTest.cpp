// The kit's own errors: the callback set as attribute 706 gets the record
// of a failed kit call, the catalogue gives the texts, and a fatal error
// ends the application (its windows get E_DESTROY) and the process.
#include "platform/kit/KitError.h"
#include "tests/kit/KitFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Seen {
    int severity;
    unsigned long msgId;
    std::string function;
};
std::vector<Seen> gSeen;

long Recorder(XVT_ERRMSG err, long)
{
    gSeen.push_back({err->severity, err->msgId, err->function});
    return 1;
}

class KitError : public kittest::KitApp {
protected:
    void SetUp() override
    {
        gSeen.clear();
        KitApp::SetUp();
        xvt_errmsg_set_handler(&Recorder);
    }
};

TEST_F(KitError, FailedWindowCreationReachesTheCallback)
{
    const RCT rct{10, 10, 100, 200};
    const auto fake = reinterpret_cast<WINDOW>(uintptr_t{0x7fff0000});
    struct Case {
        const char* name;
        WIN_TYPE kind;
        const RCT* rct;
        WINDOW parent;
        unsigned long msgId;
    } cases[] = {
        {"no rectangle", W_DOC, nullptr, NULL_WIN, ERRMSG_BAD_WINDOW_ARGS},
        {"a control kind", WC_PUSHBUTTON, &rct, NULL_WIN, ERRMSG_BAD_WINDOW_ARGS},
        {"a parent that does not exist", W_DOC, &rct, fake, ERRMSG_BAD_PARENT},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        EXPECT_EQ(xvt_win_create(c.kind, c.rct, "", 0, c.parent, 0, EM_ALL, nullptr, 0), NULL_WIN) << c.name;
        ASSERT_EQ(gSeen.size(), 1u) << c.name;
        EXPECT_EQ(gSeen[0].severity, SEV_ERROR) << c.name;
        EXPECT_EQ(gSeen[0].msgId, c.msgId) << c.name;
        EXPECT_EQ(gSeen[0].function, "xvt_win_create") << c.name;
    }
    gSeen.clear();
    EXPECT_NE(xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, nullptr, 0), NULL_WIN);
    EXPECT_TRUE(gSeen.empty()) << "a valid creation raises nothing";
}

TEST_F(KitError, CatalogueTexts)
{
    char buf[65];
    EXPECT_STREQ(xvt_errmsg_get_text(ERRMSG_LABEL_ERROR, buf, sizeof buf), "Fehler:");
    EXPECT_STREQ(xvt_errmsg_get_text(0x1999999, buf, sizeof buf), "(unknown)");
    char small[5];
    EXPECT_STREQ(xvt_errmsg_get_text(ERRMSG_LABEL_CATEGORY, small, sizeof small), "Kate");
}

long DestroyAnnouncer(WINDOW, EVENT* ev)
{
    if (ev->type == E_DESTROY)
        std::fprintf(stderr, "task window destroyed\n");
    return 0;
}

TEST(KitFatalError, EndsTheApplicationAndTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            XVT_CONFIG config;
            xvt_app_create(0, nullptr, 0, &DestroyAnnouncer, &config);
            xvt_errmsg_set_handler(&Recorder);
            xvt_errmsg_sig(SEV_FATAL, ERRMSG_TOO_MANY_ERRORS, "test", __FILE__, __LINE__);
        },
        testing::ExitedWithCode(1), "task window destroyed");
}

} // namespace
