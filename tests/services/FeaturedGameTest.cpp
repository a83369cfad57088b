// The featured free game of the document on the main menu, against a loopback server: the tile
// appears with the downloaded picture and opens the game's link with this game's referrer; it
// stays hidden without the element, with a picture that fails in any way, or a link that is no
// web address.
#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/components/Graphics.h"
#include "platform/net/NetService.h"
#include "platform/template/GameServices.h"
#include "services/FeaturedGame.h"
#include "services/GameConfigs2015.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/TestPictures.h"
#include "tests/services/StartupRun.h"

namespace rq {
namespace {

using test::LoopbackServer;
using test::StartupRun;

// The referrer is the package name with "_freegame" added. It is joined with "&" if the link
// already has a query and with "?" if not, and a referrer already in the link stays as it is. An
// empty result means that the link must not be opened.
TEST(FeaturedGame, TheLinkKeepsItsReferrerOrGetsThisGames) {
    struct Case {
        const char* link;
        const char* opened;
    } cases[] = {
        {"https://store.test/details?id=com.a.free",
         "https://store.test/details?id=com.a.free&referrer=com.me.game_freegame"},
        {"https://store.test/free", "https://store.test/free?referrer=com.me.game_freegame"},
        {"https://store.test/details?id=com.a.free&referrer=x_y",
         "https://store.test/details?id=com.a.free&referrer=x_y"},
        {"market://details?id=com.a.free", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FeaturedGame::LinkWithReferrer(c.link, "com.me.game"), c.opened) << c.link;
}

// Gives the first object of that name, or null. The search has to find inactive objects too,
// because the tile is looked up in the cases where it stays hidden.
Object* Named(World& w, const std::string& name) {
    for (Object* o : AllObjects(w))
        if (o->name() == name) return o;
    return nullptr;
}

TEST(FeaturedGame, ShownWithItsPictureOnlyWhenThePictureCameAndTheLinkIsAWebAddress) {
    LoopbackServer server;
    // The width of 16 is what the shown case later finds on its texture, proving that this picture
    // arrived.
    server.Serve("/free.jpg", test::MakeJpeg(16, 8), "image/jpeg");
    server.FailFirst("/free.jpg", 1);  // comes on the retry, a second later
    const std::string store = "https://store.test/details?id=com.a.free";
    // One server serves all cases and its request log keeps growing. The shown case comes first,
    // so its count of two requests for the picture is not disturbed by the others.
    struct Case {
        const char* name;
        std::string element;  // the DownLoadFreegame element, or none
        bool shown;
    } cases[] = {
        {"picture on the retry",
         "<DownLoadFreegame FreegameImg=\"" + server.Url("/free.jpg") + "\" FreegameLink=\"" + store + "\"/>", true},
        {"no element", "", false},
        {"picture missing",
         "<DownLoadFreegame FreegameImg=\"" + server.Url("/404") + "\" FreegameLink=\"" + store + "\"/>", false},
        {"not a picture",
         "<DownLoadFreegame FreegameImg=\"" + server.Url("/garbage") + "\" FreegameLink=\"" + store + "\"/>", false},
        {"picture folder not on the web",
         "<DownLoadFreegame FreegameImg=\"file:///etc/passwd\" FreegameLink=\"" + store + "\"/>", false},
        {"link not on the web",
         "<DownLoadFreegame FreegameImg=\"" + server.Url("/free.jpg") +
             "\" FreegameLink=\"market://details?id=com.a.free\"/>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the document of the case before under the same path, so the settings below need
        // not change their primary address.
        server.Serve(
            "/primary.xml",
            "<gameconfigs><mpad need=\"false\"/><g1 st=\"0_0_1\"/><skip gameversion=\"1\" isfullscreen=\"false\" "
            "lcaddelay=\"1\" lfaddelay=\"1\"/>" +
                c.element + "</gameconfigs>");
        // A fresh data folder per case keeps anything saved by one start-up from reaching the
        // next. The backup address leads to a missing page, so the document can come only from the
        // primary one.
        StartupRun run(
            test::FreshDataFolder("featured"),
            {"net.backend=curl", "net.holdToWallTime=true", "net.connectSeconds=1", "net.pictureSeconds=1",
             "services.xmlPrimary=" + server.Url("/primary.xml"), "services.xmlBackup=" + server.Url("/404")});
        ASSERT_TRUE(run.world) << run.error;
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }));
        Object* tile = Named(run.w(), "FeaturedGame");
        FeaturedGame* featured = run.w().FindObjectOfType<FeaturedGame>();
        // The tile and its component must exist in every case, even without the element: the cases
        // differ in whether the tile is active, not in whether it is there.
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(featured, nullptr);
        // Past the first retry (1 s) with its answer in, or as long for the ones never shown.
        run.StepUntil([&] { return tile->activeInHierarchy(); }, 60 * 3);
        run.w().RunFrames(5);
        // The result of the wait above is ignored on purpose. In the hidden cases it runs to its
        // limit of 180 frames, and this line decides for both kinds.
        EXPECT_EQ(tile->activeInHierarchy(), c.shown);
        // Counted before Open, so the checks below see only what that call adds.
        const size_t opened = Links(run.w()).opened().size();
        // Called directly and not through a tap, so a hidden tile has to refuse by itself; being
        // out of reach on the screen is not enough.
        featured->Open();
        if (c.shown) {
            ASSERT_NE(featured->picture.get(), nullptr);
            ASSERT_NE(featured->picture->texture, nullptr);
            EXPECT_EQ(featured->picture->texture->width, 16);
            ASSERT_EQ(Links(run.w()).opened().size(), opened + 1);
            EXPECT_EQ(Links(run.w()).opened().back(), store + "&referrer=com.qorvagames.roadquesta_freegame");
            EXPECT_EQ(server.RequestsTo("/free.jpg").size(), 2u) << "one failure, one retry";
        } else {
            EXPECT_EQ(Links(run.w()).opened().size(), opened) << "a hidden tile opens nothing";
        }
        // Clears any failure still waiting, so it cannot spill into the next case.
        server.FailFirst("/free.jpg", 0);
    }
}

}  // namespace
}  // namespace rq
