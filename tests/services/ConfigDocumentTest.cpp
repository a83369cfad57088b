// The configuration document is checked whole; page codes and page events follow their tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/template/GameServices.h"
#include "services/ConfigDocument.h"
#include "services/GameConfigs.h"

namespace rq {
namespace {

// mpad and skip are attribute lists, while g is whole elements. Nothing is escaped, so the
// arguments must already be valid XML.
std::string Doc(const std::string& mpad, const std::string& g, const std::string& skip) {
    return "<gameconfigs><mpad " + mpad + "/>" + g + "<skip " + skip + "/></gameconfigs>";
}
// The capital "TRUE" is deliberate: the test below expects it to read as false.
const std::string kSkip = "gameversion=\"1.2.3\" isfullscreen=\"TRUE\" lcaddelay=\"1.25\" lfaddelay=\"0.5\"";

// An error is matched by a part of its text, so each bad document must fail for its own reason.
// The "root" case also lacks a game element and a skip, yet the root has to be what is reported.
// In "second game" g1 has a single field and still passes, because only the element of the asked
// id is checked.
TEST(ConfigDocument, ADocumentIsUsableOnlyWhenEveryPartTheGameReadsIsThere) {
    struct Case {
        const char* name;
        std::string text;
        int id;
        const char* error;  // nullptr: usable
    } cases[] = {
        {"good", Doc("need=\"false\"", "<g1 st=\"1_0_15_x\"/>", kSkip), 1, nullptr},
        {"second game", Doc("need=\"false\"", "<g1 st=\"1\"/><g2 st=\"0_1_2\"/>", kSkip), 2, nullptr},
        {"root", "<config><mpad need=\"false\"/></config>", 1, "not 'gameconfigs'"},
        {"no mpad", "<gameconfigs><g1 st=\"1_0_1\"/><skip " + kSkip + "/></gameconfigs>", 1, "'mpad'"},
        {"advert without link", Doc("need=\"true\" img2=\"https://x/p.png\"", "<g1 st=\"1_0_1\"/>", kSkip), 1,
         "'linkto'"},
        {"no game element", Doc("need=\"false\"", "<g2 st=\"1_0_1\"/>", kSkip), 1, "'g1'"},
        {"short st", Doc("need=\"false\"", "<g1 st=\"1_0\"/>", kSkip), 1, "fewer than three fields"},
        {"no skip", "<gameconfigs><mpad need=\"false\"/><g1 st=\"1_0_1\"/></gameconfigs>", 1, "'skip'"},
        {"comma decimal",
         Doc("need=\"false\"", "<g1 st=\"1_0_1\"/>",
             "gameversion=\"1\" isfullscreen=\"true\" lcaddelay=\"1,5\" lfaddelay=\"1\""),
         1, "not decimal numbers"},
        {"text delay",
         Doc("need=\"false\"", "<g1 st=\"1_0_1\"/>",
             "gameversion=\"1\" isfullscreen=\"true\" lcaddelay=\"soon\" lfaddelay=\"1\""),
         1, "not decimal numbers"},
        {"missing delay",
         Doc("need=\"false\"", "<g1 st=\"1_0_1\"/>", "gameversion=\"1\" isfullscreen=\"true\" lcaddelay=\"1\""), 1,
         "'lfaddelay'"},
    };
    // Decimals read with "." whatever the process's culture says.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
    std::string saved = before ? before : "C";
    // This culture writes decimals with a comma, so a reader that followed it would stop at the
    // point and take "1.25" as 1. Where the locale is not installed the call changes nothing and
    // the cases run in the old one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDocument doc;
        std::string error;
        bool ok = ReadConfigDocument(c.text, c.id, false, false, doc, error);
        if (!c.error) {
            EXPECT_TRUE(ok) << error;
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    ConfigDocument doc;
    std::string error;
    // Read while the comma culture is still set, so the 1.25 below also shows that the value
    // itself is right and not only that the document was accepted.
    ASSERT_TRUE(ReadConfigDocument(cases[0].text, 1, false, false, doc, error));
    EXPECT_FLOAT_EQ(doc.lcAdDelay, 1.25f);
    EXPECT_FALSE(doc.fullScreen);  // "TRUE" is not "true"
    // "1_0_15_x" is cut at the underscores into 1, 0, 15 and x, so a field beyond the three
    // required is kept.
    EXPECT_EQ(doc.st.size(), 4u);
    EXPECT_EQ(doc.gameVersion, "1.2.3");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ConfigDocument, ThePackedCopyIsCheckedWholeAndTheShippedOneIsComplete) {
    std::vector<std::string> errors;
    CheckPackedConfiguration(RQ_CONTENT_DIR, "allcommon", errors);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("rq_packed_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is checked.
    std::ofstream(dir / "resources" / "allcommon.xml")
        << Doc("need=\"false\"", "<g1 st=\"0_0_1\"/>", kSkip) << "<!-- promotion parts missing -->";
    CheckPackedConfiguration(dir.string(), "allcommon", errors);
    EXPECT_EQ(errors.size(), 7u);  // one per missing promotion element
    // Emptied so that the next count holds only what the next check reports.
    errors.clear();
    // The root is never closed. That must give a single error, with no list of missing parts after
    // it.
    std::ofstream(dir / "resources" / "allcommon.xml") << "<gameconfigs><mpad need=\"false\"/>";
    CheckPackedConfiguration(dir.string(), "allcommon", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not well-formed"), std::string::npos) << errors[0];
    std::filesystem::remove_all(dir);
}

// Gives each test a fresh world, and so fresh shared lists, with one gameConfigs in it.
class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterServicesComponents(world.types());
        Object& o = world.CreateObject("GameConfigs2015");
        configs = o.AddComponent<gameConfigs>();
        configs->testingBuild = false;
    }
    World world;
    gameConfigs* configs = nullptr;
};

TEST_F(Pages, PageCodesAndPageEventsFollowTheirTables) {
    GameConfigsShared& s = gameConfigs::Shared(world);
    // Each 1 in the code adds the action to the menu list and each 2 to the in-game list. "12r9"
    // therefore adds one to both, and "11" adds its action to the menu list twice.
    configs->checkpages("12r9", "Actionadmob");
    configs->checkpages("11", "Actionchartboost");
    EXPECT_EQ(s.MENUfs, (std::vector<std::string>{"Actionadmob", "Actionchartboost", "Actionchartboost"}));
    EXPECT_EQ(s.INGAMEfs, (std::vector<std::string>{"Actionadmob"}));
    EXPECT_TRUE(configs->needAdRotation);

    // The same page twice on purpose: failures are counted per level under "LFC" and the level
    // number, and completing that level sets the count back to 0.
    for (const char* page : {"levelfailpage", "levelfailpage"}) configs->runActions(page, 3);
    EXPECT_EQ(world.Prefs().GetInt("LFC3"), 2);
    configs->runActions("levelcompletpage", 3);
    EXPECT_EQ(world.Prefs().GetInt("LFC3"), 0);

    // A store version like "1.2.3" is no decimal: no comparison, no crash.
    s.playStoreVersion = "1.2.3";
    world.Prefs().SetString("noadsdata", "true");
    configs->runActions("menupage", 0);
    EXPECT_TRUE(s.firstTimeAdmob);  // ads off: no interstitial asked for
    world.Prefs().SetString("noadsdata", "false");
    // Two requests in a row must lead to one native call, as the count below shows.
    configs->loadAdmobForMenu();
    configs->loadAdmobForMenu();
    configs->runActions("MENUPAGE", 0);  // other letter case: nothing
    int admob = 0;
    // Counts over all native calls of this world, so the single one also rules out a load from
    // either page event above.
    for (const NativeCall& c : Native(world).calls()) admob += c.method == "LOADADMOB";
    EXPECT_EQ(admob, 1);
    EXPECT_TRUE(world.log().Contains("Kelvotm versions not comparable"));
}

}  // namespace
}  // namespace rq
