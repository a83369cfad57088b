// Tracking reports, the menu advertisement, the exit page, the claim flow and the more-games
// pictures, against a loopback server.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/PrefStore.h"
#include "platform/engine/Assets.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Renderers.h"
#include "platform/net/NetService.h"
#include "platform/net/OfflineNetBackend.h"
#include "platform/template/GameServices.h"
#include "services/GameConfigs2015.h"
#include "services/ImageLoader.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/TestPictures.h"
#include "tests/services/StartupRun.h"

namespace rq {
namespace {

using test::LoopbackServer;
using test::QueryList;
using test::StartupRun;

// The package the game reports as its own, expected in the tracking queries below.
constexpr char kPackage[] = "com.qorvagames.roadquesta";

// mpad is an attribute list, st the value for game 1, and extra whole elements placed after skip.
// Nothing is escaped. The isfullscreen="true" here is what the advertisement test later finds on
// the display.
std::string Doc(const LoopbackServer& s, const std::string& mpad, const std::string& st,
                const std::string& extra = "") {
    return "<gameconfigs><mpad " + mpad + "/><g1 st=\"" + st +
           "\"/><skip gameversion=\"1.5\" isfullscreen=\"true\" lcaddelay=\"1\" lfaddelay=\"2\"/>" + extra +
           "</gameconfigs>";
}

// Sends every service address to the loopback server, so the requests can be read back from its
// log. The tracking host is the bare server address and the mail host has "/mail" in front, which
// keeps their paths apart. The backup document is a missing page, and limits of one second keep
// failing requests short. Store links use a fixed address because the tests only compare them.
std::vector<std::string> PointedAt(const LoopbackServer& s) {
    return {"net.backend=curl",
            "net.holdToWallTime=true",
            "net.connectSeconds=1",
            "net.documentSeconds=1",
            "net.pictureSeconds=1",
            "services.xmlPrimary=" + s.Url("/primary.xml"),
            "services.xmlBackup=" + s.Url("/404"),
            "services.trackingHost=" + s.Url(""),
            "services.emailHost=" + s.Url("/mail"),
            "links.storeDetails=https://store.example/details"};
}

// Runs frames until no request is under way and gives false if that takes more than 1200 frames,
// about 20 seconds at 60 a second. Tests call it before reading the server's log, since a report
// still on its way would not be there yet.
bool Idle(StartupRun& run) {
    return run.StepUntil([&] { return Net(run.w()).InFlight() == 0; }, 60 * 20);
}

TEST(Tracking, ReportsCarryTheirPathsAndExactQueriesEvenWithReservedAndNonAsciiText) {
    LoopbackServer server;
    server.Serve("/primary.xml", Doc(server, "need=\"false\"", "0_0_1"));
    // The scripts answer with success, which the referrer report needs before it is marked as
    // sent.
    for (const char* script :
         {"/gamedownload/download.php", "/gamedownload/click.php", "/mail/apps/vornal_emailid.php"})
        server.Serve(script, "ok", "text/plain");
    StartupRun run(test::FreshDataFolder("tracking"), PointedAt(server));
    ASSERT_TRUE(run.world) << run.error;
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }));
    // The start-up's own requests finish first, so the reports below do not mix with them.
    ASSERT_TRUE(Idle(run));
    gameConfigs* configs = gameConfigs::mee(run.w());
    GameConfigs2015* promo = GameConfigs2015::mee(run.w());
    ASSERT_TRUE(configs && promo);

    // The referrer comes from the store link, with reserved and non-ASCII characters.
    const std::string referrer = "com.friend.app&x=1_menu ad/é_rest";
    // The answer is cut at underscores: the first field, "com.friend.app&x=1", is where the
    // download came from, and the second, "menu ad/é", is its type. The third, "rest", is dropped.
    Native(run.w()).SetAnswer("getReferrernow", referrer);
    configs->runActions("menupage", 0);
    ASSERT_TRUE(Idle(run));
    // The "&referrer=" belongs to the value. Sent unescaped it would reach the server as a
    // parameter of its own, and click_to would end at "com.other.game".
    configs->clickstorePHP("com.other.game&referrer=a b", "menuad");
    // The same trap with a name the report really uses: the "gameno=7" inside the address must not
    // stand in for the true game number, 1.
    promo->OnEmail("pläyer+1@example.com&gameno=7");
    ASSERT_TRUE(Idle(run));

    // The lists are compared whole, so an additional, missing or reordered parameter fails as well
    // as a wrong value.
    auto downloads = server.RequestsTo("/gamedownload/download.php");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].query,
              (QueryList{{"download_from", "com.friend.app&x=1"}, {"download_to", kPackage}, {"d_type", "menu ad/é"}}));
    EXPECT_EQ(run.w().Prefs().GetString("sentref"), "yes");
    auto clicks = server.RequestsTo("/gamedownload/click.php");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(
        clicks[0].query,
        (QueryList{{"click_from", kPackage}, {"click_to", "com.other.game&referrer=a b"}, {"click_type", "menuad"}}));
    auto mails = server.RequestsTo("/mail/apps/vornal_emailid.php");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].query, (QueryList{{"emailid", "pläyer+1@example.com&gameno=7"}, {"gameno", "1"}}));
    EXPECT_TRUE(run.LogHas("kelvatm stored referrer to server.."));
    EXPECT_TRUE(run.LogHas("kelvatm stored click to server..com.other.game&referrer=a b menuad"));

    // Reported once: a later referrer answer sends nothing.
    promo->processingRef = false;
    // The flag was cleared by hand above, so it cannot be what holds the second report back. That
    // leaves the stored "yes" under "sentref".
    configs->runActions("menupage", 0);
    ASSERT_TRUE(Idle(run));
    EXPECT_EQ(server.RequestsTo("/gamedownload/download.php").size(), 1u);
}

TEST(Tracking, TheInstallIsReportedOncePerDataFolder) {
    LoopbackServer server;
    server.Serve("/primary.xml", Doc(server, "need=\"false\"", "0_0_1"));
    // Made once, outside the loop: both runs share the folder as two starts of one installation
    // would.
    auto data = test::FreshDataFolder("install");
    for (int run = 0; run < 2; ++run) {
        StartupRun r(data, PointedAt(server));
        ASSERT_TRUE(r.world) << r.error;
        ASSERT_TRUE(r.Start());
        ASSERT_TRUE(r.StepUntil([&] { return r.Scene() == "MainMenu"; }));
        ASSERT_TRUE(Idle(r));
        // Written out before the world goes, since the second run can learn of the first only from
        // the saved preferences.
        r.w().Prefs().Save();
    }
    // The server outlives both runs, so this is their sum. Requests are counted, whatever was
    // answered.
    EXPECT_EQ(server.RequestsTo("/gamedownload/installcount.php").size(), 1u);
}

TEST(MenuAdvertisement, ShownThenTappedOpensTheLinkWithItsReferrerReportsTheClickAndGoesOnToTheMenu) {
    LoopbackServer server;
    server.Serve("/primary.xml", Doc(server,
                                     "need=\"true\" img1=\"x\" img2=\"" + server.Url("/picture.png") +
                                         "\" linkto=\"https://store.example/details?id=com.promo.game\"",
                                     "1_0_1"));
    StartupRun run(test::FreshDataFolder("adtap"), PointedAt(server));
    ASSERT_TRUE(run.world) << run.error;
    ASSERT_TRUE(run.Start());
    ImageLoader* presenter = ImageLoader::mee(run.w());
    // The object may not be set yet in the first frames, so the pointer is tested before its
    // state.
    ASSERT_TRUE(run.StepUntil([&] { return presenter->menuImg && presenter->menuImg->activeInHierarchy(); }));
    ASSERT_NE(presenter->FgAds->GetComponent<RawImage>()->texture, nullptr);
    // Half a second more, to show that the scene does not move on by itself while the
    // advertisement is up.
    run.w().RunFrames(30);
    EXPECT_EQ(run.Scene(), "Startup");  // the advertisement holds the start-up scene
    // Stands for the tap. The same call has to open the link, send the click report and release
    // the start-up scene.
    presenter->UrLFgGames();
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }));
    ASSERT_TRUE(Idle(run));
    // The link already has a query, so the referrer, this game's package with "_menuad", is added
    // with "&".
    EXPECT_EQ(Links(run.w()).opened().back(),
              "https://store.example/details?id=com.promo.game&referrer=com.qorvagames.roadquesta_menuad");
    auto clicks = server.RequestsTo("/gamedownload/click.php");
    ASSERT_EQ(clicks.size(), 1u);
    // The second pair of the query holds only the id taken out of the link, not the whole address.
    EXPECT_EQ(clicks[0].query[1], (std::pair<std::string, std::string>{"click_to", "com.promo.game"}));
    EXPECT_TRUE(Display(run.w()).fullScreen());
}

// Three ways past the advertisement without a tap: the player closes it, the picture is missing,
// or the picture cannot be used. All must reach the menu and none may report a click.
TEST(MenuAdvertisement, ClosingItOrAFailingPictureGoesOnToTheMenu) {
    for (const char* picture : {"/picture.png", "/404", "/bomb.png"}) {
        SCOPED_TRACE(picture);
        // A new server for each picture starts with an empty log, so the check for clicks covers
        // this pass alone.
        LoopbackServer server;
        server.Serve("/primary.xml", Doc(server,
                                         "need=\"true\" img1=\"x\" img2=\"" + server.Url(picture) +
                                             "\" linkto=\"https://store.example/details?id=com.promo.game\"",
                                         "1_0_1"));
        StartupRun run(test::FreshDataFolder("adclose"), PointedAt(server));
        ASSERT_TRUE(run.world) << run.error;
        ASSERT_TRUE(run.Start());
        ImageLoader* presenter = ImageLoader::mee(run.w());
        // Only the good picture is waited for and closed. The failing ones get no help, so
        // start-up has to go on to the menu by itself.
        if (std::string(picture) == "/picture.png") {
            ASSERT_TRUE(run.StepUntil([&] { return presenter->menuImg && presenter->menuImg->activeInHierarchy(); }));
            presenter->exi();
        }
        ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }));
        EXPECT_TRUE(server.RequestsTo("/gamedownload/click.php").empty());
    }
}

TEST(ExitPage, ThePictureGoesIntoTheObjectsOwnMaterialAndATapOpensItsLink) {
    LoopbackServer server;
    server.Serve("/primary.xml", Doc(server, "need=\"false\"", "0_0_1",
                                     "<exitpopupimg linkto=\"https://store.example/details?id=com.exit.game\" img=\"" +
                                         server.Url("/picture.jpg") + "\"/>"));
    StartupRun run(test::FreshDataFolder("exit"), PointedAt(server));
    ASSERT_TRUE(run.world) << run.error;
    ASSERT_TRUE(run.Start());
    ImageLoader::mee(run.w())->menuLevelLoadTime = 5;  // time to look at the start-up scene
    Object* exit = run.w().Find("ExitPage");
    ASSERT_NE(exit, nullptr);
    auto* renderer = exit->GetComponent<Renderer>();
    // Taken before the picture arrives, so it still refers to the shared material after the
    // renderer has one of its own. Writing into the shared one would change every object that uses
    // it.
    std::shared_ptr<Material> shared = renderer->sharedMaterial();
    ASSERT_TRUE(run.StepUntil([&] { return run.LogHas("Exit image loaded...."); }));
    EXPECT_EQ(renderer->material()->GetTexture("_MainTex")->width, 48);
    EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);  // the shared material is untouched
    exit->GetComponent<ExitPageImage>()->AfterClick();
    // Unlike the menu advertisement, this link is opened exactly as the document gives it, with no
    // referrer added.
    EXPECT_EQ(Links(run.w()).opened().back(), "https://store.example/details?id=com.exit.game");
}

TEST(Promotion, ClaimsPromoCodesAndMoreGamesWithPicturesRetriedOnABackOff) {
    LoopbackServer server;
    server.Serve("/more/one.jpg", test::MakeJpeg(8, 8), "image/jpeg");
    // The first two requests fail, so the picture needs three in all, which is the number checked
    // further down.
    server.FailFirst("/more/one.jpg", 2);
    server.Serve("/more/two.jpg", test::MakeJpeg(8, 8), "image/jpeg");
    // A picture's address is the folder, the third part of the package id and ".jpg", so
    // "com.a.one" gives "/more/one.jpg". "short.id" has only two parts and must be left out with a
    // log line, without stopping the entries after it.
    std::string extra = "<menu icon=\"" + server.Url("/picture.png") +
                        "\" id=\"com.icon.game\" on=\"x1\"/><moregamepngs FolderLocation=\"" + server.Url("/more/") +
                        "\"/><moregame packageID=\"com.a.one\"/><moregame packageID=\"short.id\"/>"
                        "<moregame packageID=\"com.b.two\"/><gamepngs/><newgame packageID=\"com.b.two\"/>";
    server.Serve("/primary.xml", Doc(server, "need=\"false\"", "0_0_1", extra));
    StartupRun run(test::FreshDataFolder("promo"), PointedAt(server));
    ASSERT_TRUE(run.world) << run.error;
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }));
    GameConfigs2015* promo = GameConfigs2015::mee(run.w());
    GameConfigs2015Shared& s = GameConfigs2015::Shared(run.w());
    promo->setMoreGames();
    EXPECT_EQ(s.allMoregamesImgData,
              (std::vector<std::string>{server.Url("/more/one.jpg"), server.Url("/more/two.jpg")}));
    // More games are kept as full store links built from the configured store address, while the
    // free games checked next are kept as bare package ids.
    EXPECT_EQ(s.allMoregamesLinkData.back(), "https://store.example/details?id=com.b.two");
    EXPECT_EQ(s.allFreegamesLinkData, (std::vector<std::string>{"com.b.two"}));
    EXPECT_TRUE(run.LogHas("'short.id' has fewer than three parts"));
    // 480 frames, about 8 seconds, leave room for the 3 seconds of back-off before the last
    // request for the first picture.
    ASSERT_TRUE(run.StepUntil([&] { return s.MoreGameImages.size() == 2 && s.FreeGameImages.size() == 1; }, 60 * 8));
    EXPECT_EQ(server.RequestsTo("/more/one.jpg").size(), 3u);  // two failures, 1 s and 2 s apart
    EXPECT_TRUE(promo->IsNeedMenuTryGame);                     // "x1" is no number: kept
    EXPECT_EQ(promo->IconBundleID, "com.icon.game");

    // Claims: none pending, then one for an installed game.
    EXPECT_FALSE(promo->cliamNow());
    run.w().RunFrames(70);
    EXPECT_EQ(Links(run.w()).opened().back(), "https://store.example/details?id=&referrer=zorbwex_2lives");
    GameConfigs2015::Shared(run.w()).currenGame = "com.b.two";
    // Notes the current game as waiting to be claimed, with an underscore before its id in the
    // list.
    promo->downLoadNewGame();
    EXPECT_EQ(run.w().Prefs().GetString("newgames"), "_com.b.two");
    // Makes the game count as installed on the device, so the claim below can succeed. Its id then
    // moves to "Cdone", and "CClaiming" is left empty.
    GameSettings(run.w()).Set("native.installed", "com.b.two");
    EXPECT_TRUE(promo->cliamNow());
    EXPECT_EQ(run.w().Prefs().GetString("Cdone"), "com.b.two");
    EXPECT_EQ(run.w().Prefs().GetString("CClaiming"), "");

    // The same answer twice: the first activates the code, and the second must find it used.
    promo->onPromoCode("yes");
    promo->onPromoCode("yes");
    const auto& toasts = GameToasts(run.w()).shown();
    // The claims above may have shown toasts of their own, so only the last two are compared. The
    // size is checked first because size() - 2 is unsigned and would wrap round on a shorter list.
    ASSERT_GE(toasts.size(), 2u);
    EXPECT_EQ(toasts[toasts.size() - 2], "Successfully Promo Code activated..!");
    EXPECT_EQ(toasts.back(), "Promo Code already used..!");
}

// Runs on the offline backend, where simulated frames pass the back-off times without real
// waiting.
TEST(Promotion, APictureThatNeverComesIsAskedForFiveTimesInARunHoweverOftenTheDataIsRebuilt) {
    StartupRun run(test::FreshDataFolder("retries"), {"services.xmlPrimary=https://cfg.test/a.xml"});
    ASSERT_TRUE(run.world) << run.error;
    std::string doc =
        "<gameconfigs><mpad need=\"false\"/><g1 st=\"0_0_1\"/><skip gameversion=\"1\" isfullscreen=\"false\" "
        "lcaddelay=\"1\" lfaddelay=\"1\"/><menu icon=\"https://cdn.test/icon.png\" id=\"com.a.icon\" on=\"1\"/>"
        "<moregamepngs FolderLocation=\"https://cdn.test/\"/><moregame packageID=\"com.a.gone\"/></gameconfigs>";
    // Only the document gets an answer. The two pictures have none, so every request for them
    // fails.
    Net(run.w()).offline()->SetAnswer("https://cfg.test/a.xml", OfflineAnswer{200, doc, "", 0.0});
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }));
    // Counts the requests for one address over the whole run, so the numbers below are totals and
    // not differences.
    auto asked = [&](const std::string& url) {
        int n = 0;
        for (const std::string& u : Net(run.w()).requested()) n += u == url;
        return n;
    };
    const std::string gone = "https://cdn.test/gone.jpg", icon = "https://cdn.test/icon.png";
    GameConfigs2015* promo = GameConfigs2015::mee(run.w());
    // Rebuilding the data during a back-off asks for nothing new.
    promo->setMoreGames();
    // Three frames are far less than the first back-off of one second, so a second request here
    // could come only from a rebuild and not from a due retry.
    run.w().RunFrames(3);
    ASSERT_EQ(asked(gone), 1);
    promo->setMoreGames();
    promo->setMoreGames();
    run.w().RunFrames(3);
    EXPECT_EQ(asked(gone), 1);
    EXPECT_EQ(asked(icon), 1);
    // The requests fall at about 0, 1, 3, 7 and 15 seconds, so the first round of 3600 frames uses
    // up all five. The other two rebuild the data after that and must not start the count again.
    for (int minute = 0; minute < 3; ++minute) {
        promo->setMoreGames();
        run.w().RunFrames(60 * 60);  // past 1 + 2 + 4 + 8 s of back-off, and then some
    }
    EXPECT_EQ(asked(gone), GameConfigs2015::kMaxPictureAttempts);
    EXPECT_EQ(asked(icon), GameConfigs2015::kMaxPictureAttempts);
    EXPECT_TRUE(run.LogHas("not asked for again in this run"));
}

}  // namespace
}  // namespace rq

namespace rq {
namespace {

TEST(PlatePicture, TheFirstFileOfTheStorageFolderBecomesThePlateAndBadOnesLeaveItAsItWas) {
    // In the first case the files are written in the order b, a with widths 4 and 6, so a width of
    // 6 shows that the name decides and not the order of writing.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // name, bytes
        int width;                                               // of the plate picture afterwards; 0: left as it was
    } cases[] = {
        {"first by name", {{"b.png", test::MakePng(4, 2)}, {"a.png", test::MakePng(6, 3)}}, 6},
        {"empty folder", {}, 0},
        {"not a picture", {{"a.png", "not a picture"}}, 0},
        {"a picture too big to read", {{"a.png", std::string(ImageLoader1::kMaxPlateBytes + 1, 'x')}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = test::FreshDataFolder("plate");
        World world;
        RegisterServicesComponents(world.types());
        // Puts the storage under the test's own folder. It has to be in place before the step in
        // which the loader looks for files.
        world.SetService<ExternalStorage>(std::make_unique<ExternalStorage>(data / "external"));
        // Made in every case, so that "empty folder" means a folder without files and not a
        // missing one.
        std::filesystem::create_directories(data / "external" / "Motorlot" / "Plate");
        for (const auto& [name, bytes] : c.files)
            std::ofstream(data / "external" / "Motorlot" / "Plate" / name, std::ios::binary) << bytes;
        Object& o = world.CreateObject("Plate");
        auto* image = o.AddComponent<Image>();
        auto* loader = o.AddComponent<ImageLoader1>();
        // Set before the step, because the loader does its work in that single step.
        loader->Plate = Ref<Image>(image);
        world.Step();
        if (c.width == 0) {
            // The image starts without a sprite, so null means that the loader left it alone.
            EXPECT_EQ(image->sprite, nullptr);
        } else {
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_EQ(image->sprite->texture->width, c.width);
            EXPECT_EQ(image->sprite->pivot, Vector2(0.f, 0.f));
        }
    }
}

}  // namespace
}  // namespace rq

namespace rq {
namespace {

// "sentref" carries the state from run to run. The first run gets a 503 and keeps the referrer
// text itself, "com.a.b_menuad", as a report still to send. The second is given an empty answer by
// the device, so it must rebuild the same request from the stored text, and on success it replaces
// the text with "yes".
TEST(Tracking, AFailedReferrerReportIsSentAgainOnTheNextRunEvenWithAnEmptyAnswer) {
    const std::string url =
        "https://track.test/gamedownload/"
        "download.php?download_from=com.a.b&download_to=com.qorvagames.roadquesta&d_type=menuad";
    // Shared by both runs, since the unsent report lives in its preferences.
    auto data = test::FreshDataFolder("referrer");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        StartupRun r(data, {"services.trackingHost=https://track.test"});
        ASSERT_TRUE(r.world) << r.error;
        if (run == 0) Net(r.w()).offline()->SetAnswer(url, OfflineAnswer{503, "", "", 0.0});
        if (run == 1) Net(r.w()).offline()->SetAnswer(url, OfflineAnswer{200, "ok", "", 0.0});
        ASSERT_TRUE(r.Start());
        ASSERT_TRUE(r.StepUntil([&] { return r.Scene() == "MainMenu"; }));
        Native(r.w()).SetAnswer("getReferrernow", run == 0 ? "com.a.b_menuad" : "");
        gameConfigs::mee(r.w())->runActions("menupage", 0);
        r.w().RunFrames(3);
        int sent = 0;
        // The whole address is compared, so a report with an empty or altered referrer would not
        // count. The list belongs to this run's world, so each run must send its own single
        // report.
        for (const std::string& u : Net(r.w()).requested()) sent += u == url;
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(r.w().Prefs().GetString("sentref"), run == 0 ? "com.a.b_menuad" : "yes");
        // Without this the second run would find no stored referrer, and the device's empty answer
        // would leave it nothing to send.
        r.w().Prefs().Save();
    }
}

}  // namespace
}  // namespace rq
