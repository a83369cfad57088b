// The start-up scene against a loopback server: which document is applied when the primary
// fails in each way, that nothing of a refused document is applied, and that the menu is always
// reached.
#include <gtest/gtest.h>

#include "platform/device/PrefStore.h"
#include "platform/net/NetService.h"
#include "platform/net/OfflineNetBackend.h"
#include "services/ImageLoader.h"
#include "tests/net/LoopbackServer.h"
#include "tests/services/StartupRun.h"
#include "ui/music/MusicPlayer.h"

namespace rq {
namespace {

using test::LoopbackServer;
using test::StartupRun;

// Builds a small document that is accepted with its defaults, so a caller can change or damage one
// part and leave the rest sound. `mpad` is pasted in as raw attributes and must bring its own
// quotes, while `st` and `lc` are bare values that are quoted here. A default st such as 0_0_15
// has three fields.
std::string Doc(const std::string& version, const std::string& st = "0_0_15",
                const std::string& mpad = "need=\"false\"", const std::string& lc = "1.5") {
    return "<gameconfigs><mpad " + mpad + "/><g1 st=\"" + st + "\"/><skip gameversion=\"" + version +
           "\" isfullscreen=\"false\" lcaddelay=\"" + lc + "\" lfaddelay=\"0.5\"/></gameconfigs>";
}

// A location starting with "http" is passed on unchanged, and anything else is taken as a route on
// the loopback server, so /404 becomes that server's address followed by /404. The one-second
// limits keep the routes that never answer from holding up the run.
std::vector<std::string> PointedAt(const LoopbackServer& s, const std::string& primary, const std::string& backup) {
    return {"net.backend=curl",
            "net.holdToWallTime=true",
            "net.connectSeconds=1",
            "net.documentSeconds=1",
            "services.xmlPrimary=" + (primary.rfind("http", 0) == 0 ? primary : s.Url(primary)),
            "services.xmlBackup=" + (backup.rfind("http", 0) == 0 ? backup : s.Url(backup)),
            "services.trackingHost=" + s.Url(""),
            "services.emailHost=" + s.Url("")};
}

bool ReachMenu(StartupRun& run) {
    return run.StepUntil([&] { return run.Scene() == "MainMenu"; });
}

// The handler is added before Start so that it can't miss the moment the document is applied. The
// menu's arrival is then measured against that moment and not against the start of the run.
TEST(Startup, AGoodPrimaryDocumentIsAppliedOnceAndTheMenuFollowsAfterTheSetDelay) {
    LoopbackServer server;
    server.Serve("/primary.xml", Doc("2.5", "0_12r_15"));
    StartupRun run(test::FreshDataFolder("good"), PointedAt(server, "/primary.xml", "/backup.xml"));
    ASSERT_TRUE(run.world) << run.error;
    double appliedAt = -1.0;
    run.shared().DownloadXMLEvent.Add([&] { appliedAt = run.w().time().time; });
    ASSERT_TRUE(run.Start());
    // One second in place of zero makes the delay visible, since with zero an ignored delay would
    // look the same as a kept one.
    ImageLoader::mee(run.w())->menuLevelLoadTime = 1;  // the scene waits 0 s
    ASSERT_TRUE(ReachMenu(run));
    double menuAt = run.w().time().time;
    EXPECT_EQ(run.shared().playStoreVersion, "2.5");
    // The scene name is checked between frames, so the measured second can be off by a few frames,
    // which the tolerance of 0.1 allows for.
    EXPECT_NEAR(menuAt - appliedAt, 1.0, 0.1);  // menuLevelLoadTime of the start-up scene
    // The st value 0_12r_15 puts entries in all three lists. They are compared whole, so a wrong
    // order or a second filling fails as well.
    EXPECT_EQ(run.shared().MENUfs, (std::vector<std::string>{"Actionchartboost", "Actionadmob"}));
    EXPECT_EQ(run.shared().INGAMEfs, (std::vector<std::string>{"Actionchartboost"}));
    EXPECT_EQ(run.shared().OTHERSfs, (std::vector<std::string>{"Actionadmob"}));
    EXPECT_TRUE(server.RequestsTo("/backup.xml").empty());
    auto installs = server.RequestsTo("/gamedownload/installcount.php");
    // This has to stop the test on a mismatch, because installs[0] below may not be read from an
    // empty list.
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].query, (test::QueryList{{"gamesid", "com.qorvagames.roadquesta"}}));
    // The data folder was emptied just before, so these values can't be left over from an earlier
    // run.
    EXPECT_EQ(run.w().Prefs().GetString("noadsdata"), "false");
    EXPECT_EQ(run.w().Prefs().GetString("rated"), "false");
}

// With a null document nothing is served, and `path` is either one of the server's fault routes or
// the word "refused", which is no route and is exchanged for a full address in the loop.
struct PrimaryFault {
    const char* name;
    const char* path;      // served document or fault route
    const char* document;  // served at `path` when set
};

TEST(Startup, APrimaryFailingInAnyWayLeavesItToTheBackupAndNothingOfItIsApplied) {
    // This version differs from the backup's 3.1, so a bad document that was accepted in place of
    // the backup shows up in playStoreVersion.
    const std::string bad = "9.9";
    const std::string badDocs[] = {
        "<html><body>Not configuration</body></html>",            // wrong root
        "<gameconfigs><g1 st=\"0_0_1\"/></gameconfigs>",          // no mpad
        Doc(bad, "1_0"),                                          // st of two fields
        Doc(bad, "0_0_1", "need=\"false\"", "1,5"),               // a comma decimal
        Doc(bad, "0_0_1", "need=\"true\" img1=\"x\""),            // an advert without its picture
        "<gameconfigs><mpad need=\"false\"/><g1 st=\"0_0_1\"/>",  // cut off
    };
    // The entries keep bare pointers into badDocs, which therefore has to stay alive and unchanged
    // as long as this table is used.
    const PrimaryFault faults[] = {
        {"refused", "refused", nullptr},
        {"404", "/404", nullptr},
        {"500", "/500", nullptr},
        {"never answers", "/never", nullptr},
        {"garbage", "/garbage", nullptr},
        {"huge", "/huge", nullptr},
        {"redirect loop", "/loop", nullptr},
        {"to a file", "/to-file", nullptr},
        {"wrong root", "/bad0.xml", badDocs[0].c_str()},
        {"no mpad", "/bad1.xml", badDocs[1].c_str()},
        {"short st", "/bad2.xml", badDocs[2].c_str()},
        {"comma decimal", "/bad3.xml", badDocs[3].c_str()},
        {"advert without picture", "/bad4.xml", badDocs[4].c_str()},
        {"cut off", "/bad5.xml", badDocs[5].c_str()},
    };
    LoopbackServer server;
    // One server and one good backup serve all the faults, so each run differs from the others
    // only in how its primary fails.
    server.Serve("/backup.xml", Doc("3.1", "0_0_2"));
    for (const PrimaryFault& f : faults) {
        SCOPED_TRACE(f.name);
        if (f.document) server.Serve(f.path, f.document);
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses and not text. The address built here starts with "http", so PointedAt
        // leaves it as it is.
        std::string primary = std::string(f.path) == "refused"
                                  ? "http://127.0.0.1:" + std::to_string(test::RefusingPort()) + "/x.xml"
                                  : f.path;
        // The second character of the path names the folder: /404 gives fault4, and all the /bad
        // documents share faultb. Sharing is fine because the folder is emptied first and the
        // previous run has ended with its loop pass.
        StartupRun run(test::FreshDataFolder(std::string("fault") + f.path[1]),
                       PointedAt(server, primary, "/backup.xml"));
        ASSERT_TRUE(run.world) << run.error;
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(ReachMenu(run));
        EXPECT_EQ(run.shared().playStoreVersion, "3.1");
        // An entry left behind by the primary's own st would stand beside the backup's single one
        // and fail this comparison.
        EXPECT_EQ(run.shared().INGAMEfs, (std::vector<std::string>{"Actionadmob"}));
        EXPECT_TRUE(run.shared().MENUfs.empty());
        EXPECT_TRUE(run.LogHas("Orrin XMl S3 ERROR111: "));
        EXPECT_TRUE(run.LogHas("Kelvotm xml is loading from backup path"));
    }
}

TEST(Startup, BothLocationsFailingApplyThePackedCopyAndTheMenuIsStillReached) {
    LoopbackServer server;
    StartupRun run(test::FreshDataFolder("packed"), PointedAt(server, "/404", "/500"));
    ASSERT_TRUE(run.world) << run.error;
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(ReachMenu(run));
    // This line shows that the backup was tried and failed too, before the packed copy took over.
    EXPECT_TRUE(run.LogHas("Orrin XMl Backup ERROR22: "));
    EXPECT_EQ(run.shared().playStoreVersion, "1.0");  // content/resources/allcommon.xml
    EXPECT_TRUE(run.shared().documentApplied);
}

// The answer is held back for 11 seconds while the start-up component goes on at about 10, so the
// menu arrives first and the document about a second later.
TEST(Startup, ADocumentAfterTenSecondsLeavesTheMenuToTheStartUpComponent) {
    StartupRun run(test::FreshDataFolder("late"), {"services.xmlPrimary=https://cfg.test/late.xml"});
    ASSERT_TRUE(run.world) << run.error;
    Net(run.w()).offline()->SetAnswer("https://cfg.test/late.xml", OfflineAnswer{200, Doc("4.2"), "", 11.0});
    ASSERT_TRUE(run.Start());
    // The limit of 720 frames is far below the usual 2400, so a menu that comes much too late
    // fails here.
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }, 60 * 12));
    EXPECT_GE(run.w().time().time, 10.0);
    EXPECT_LT(run.w().time().time, 10.5);
    EXPECT_TRUE(run.LogHas("Kelvotm start-up goes on to MainMenu"));
    // The result can be ignored, because a document that never arrives leaves the version wrong on
    // the next line.
    run.StepUntil([&] { return run.shared().documentApplied; }, 60 * 3);
    EXPECT_EQ(run.shared().playStoreVersion, "4.2");  // still applied, without a second load
    EXPECT_EQ(run.Scene(), "MainMenu");
}

// The first pass through the start-up scene downloads and applies the document. The five returns
// that follow must reuse that state and neither ask again nor leave a second service behind.
TEST(Startup, ReturningToTheStartUpSceneKeepsOneServiceOneDocumentAndGoesOnToTheMenu) {
    StartupRun run(test::FreshDataFolder("returns"), {"services.xmlPrimary=https://cfg.test/a.xml"});
    ASSERT_TRUE(run.world) << run.error;
    Net(run.w()).offline()->SetAnswer("https://cfg.test/a.xml", OfflineAnswer{200, Doc("5.0"), "", 0.0});
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(ReachMenu(run));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(run.Start());
        // Thirty frames are far fewer than the ten-second wait of the start-up component would
        // take, so a return that falls back on that wait fails.
        ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainMenu"; }, 30));
        run.w().RunFrames(2);
        EXPECT_EQ(run.w().FindObjectsOfType<gameConfigs>().size(), 1u);
        int playing = 0;  // the menu's own player stays silent beside the one that came along
        // Each active player adds one, so silence fails the check below just as two players at
        // once do.
        for (MusicPlayer* p : run.w().FindObjectsOfType<MusicPlayer>()) playing += p->Active;
        EXPECT_EQ(playing, 1);
    }
    // The request list covers the whole run, that is six visits to the start-up scene, and still
    // each address may appear only once.
    int documents = 0, installs = 0;
    for (const std::string& url : Net(run.w()).requested()) {
        documents += url == "https://cfg.test/a.xml";
        installs += url.find("installcount.php") != std::string::npos;
    }
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(run.shared().MENUfs.size(), 1u);  // the lists were filled once
}

}  // namespace
}  // namespace rq
