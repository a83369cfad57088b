/*
 * Checks the net service when its answers come from a table in memory instead of a server. Answers
 * enter the table through a setting or through SetAnswer, then requests are started and the world
 * is stepped so that they finish. Delays are spent in frame time, so the tests run frames and
 * never sleep.
 */
#include <gtest/gtest.h>

#include "platform/device/Settings.h"
#include "platform/engine/Assets.h"
#include "platform/engine/World.h"
#include "platform/net/NetService.h"
#include "platform/net/OfflineNetBackend.h"
#include "tests/net/TestPictures.h"

namespace rq {
namespace {

TEST(OfflineNet, AnswersFromItsTableAndFailsEverythingElseAtOnce) {
    World world;
    Settings settings;
    settings.Set("net.answer.https://cfg.example/a.xml", "<gameconfigs/>");
    InstallNet(world, settings, /*headless=*/true);
    NetService& net = Net(world);
    ASSERT_NE(net.offline(), nullptr);
    net.offline()->SetAnswer("https://cfg.example/pic.png", OfflineAnswer{200, test::MakePng(8, 4), "", 0.0});
    net.offline()->SetAnswer("https://cfg.example/404", OfflineAnswer{404, "<html/>", "", 0.0});

    // No frame has run yet: an address missing from the table must already be done when GetText
    // returns.
    WebRequestPtr unknown = net.GetText("https://cfg.example/other.xml");
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_NE(unknown->error().find("offline"), std::string::npos);

    WebRequestPtr doc = net.GetText("https://cfg.example/a.xml");
    WebRequestPtr pic = net.GetPicture("https://cfg.example/pic.png");
    WebRequestPtr missing = net.GetText("https://cfg.example/404");
    world.Step();
    ASSERT_TRUE(doc->ok());
    EXPECT_EQ(doc->text(), "<gameconfigs/>");
    ASSERT_TRUE(pic->ok()) << pic->error();
    EXPECT_EQ(pic->picture()->width, 8);
    EXPECT_NE(missing->error().find("HTTP status 404"), std::string::npos);
    // The refused address counts as requested too, which makes four.
    EXPECT_EQ(net.requested().size(), 4u);
}

TEST(OfflineNet, AHeldBackAnswerArrivesAfterItsDelayOfFrameTime) {
    World world;  // fixed 1/60 s frames
    NetService& net = Net(world);
    net.offline()->SetAnswer("https://cfg.example/late.xml", OfflineAnswer{200, "<late/>", "", 1.0});
    WebRequestPtr r = net.GetText("https://cfg.example/late.xml");
    // 30 frames are 0.5 s, short of the 1.0 s delay; 40 more make 70 frames, about 1.17 s.
    world.RunFrames(30);
    EXPECT_FALSE(r->IsDone());
    world.RunFrames(40);
    EXPECT_TRUE(r->ok());
}

}  // namespace
}  // namespace rq
