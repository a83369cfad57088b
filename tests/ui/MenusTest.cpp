// The menus' rules that scenes only touch in passing: which level object "LevelID" shows, which
// locks come off, the first-start language, the language file's path and size, the playlist order,
// the focus moves, and tables with every key in every language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "app/Game.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Json.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/localisation/Localisation.h"
#include "ui/language/LangSystem.h"
#include "ui/menu/LevelSelect.h"
#include "ui/menu/MenuNavigator.h"
#include "ui/menu/MenuPanels.h"
#include "ui/music/MusicPlayer.h"

using namespace rq;
namespace fs = std::filesystem;

namespace {

// Builds the world each menu test runs in. The fixed clock makes one Step the same sixtieth of a
// second on every machine, and registering the game's component types lets a scene file name them
// by type. Tests that write their own files pass a folder of their own as the content folder.
std::unique_ptr<World> MenuWorld(const std::string& contentDir = RQ_CONTENT_DIR) {
    WorldOptions o;
    o.clock = std::make_unique<FixedClock>(1.0 / 60.0);
    o.contentDir = contentDir;
    auto w = std::make_unique<World>(std::move(o));
    RegisterGameComponents(w->types());
    InstallAudio(*w, true);
    return w;
}

// A content folder that lives as long as the variable. The process id in its name keeps test
// programs running at once apart, but two of these alive in one process would share the folder and
// the first to go would delete it for both.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("rq_menus_" + std::to_string(getpid()));
    TempFolder() {
        // Clears whatever an earlier process with the same id left behind, so a test sees only the
        // files it writes.
        fs::remove_all(path);
        fs::create_directories(path / "Languages");
    }
    ~TempFolder() { fs::remove_all(path); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line runs. The folder of `name` must already exist, and a failed write is
    // not reported.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

}  // namespace

TEST(LevelLists, LevelIdPicksOneObject) {
    // The id counts from zero and is held inside the list: 3 of 3 gives 2, -50 gives 0. With no
    // objects there is nothing to hold it to, so any id gives -1.
    struct Case {
        int levelId, count, shown;
    } cases[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {40, 3, 2}, {-1, 3, 0}, {-50, 3, 0}, {0, 0, -1}, {4, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelLoader::Selected(c.levelId, c.count), c.shown) << c.levelId << " of " << c.count;

    // In a scene: "LevelID" equal to the number of objects shows the last one and only it.
    auto w = MenuWorld();
    // The preference and the list are both filled in before the first Step, which is when the
    // loader applies them.
    w->Prefs().SetInt(keys::kLevelID, 3);
    auto* loader = w->CreateObject("Levels").AddComponent<LevelLoader>();
    std::vector<Object*> levels;
    for (int i = 0; i < 3; ++i) {
        levels.push_back(&w->CreateObject("Level" + std::to_string(i)));
        loader->Levels.push_back(Ref<Object>(levels.back()));
    }
    w->Step();
    EXPECT_FALSE(levels[0]->activeSelf());
    EXPECT_FALSE(levels[1]->activeSelf());
    EXPECT_TRUE(levels[2]->activeSelf());
}

TEST(LevelLists, UnlockedLevelsLoseTheirLocks) {
    // `unlocked` has one entry per tag and `lockShown` one per lock, so in the last case they
    // differ in length: three tags, two locks.
    struct Case {
        const char* what;
        std::vector<int> saved;  // per tag: absent (-1) or the value stored
        size_t locks;
        std::vector<bool> unlocked, lockShown;
        bool problem;
    } cases[] = {
        {"nothing saved", {-1, -1, -1}, 3, {false, false, false}, {true, true, true}, false},
        {"any non-zero value unlocks", {1, 0, 7}, 3, {true, false, true}, {false, true, false}, false},
        {"fewer locks than tags", {1, 1, 1}, 2, {true, true, true}, {false, false}, true},
    };
    // Each case gets a fresh world, so tags saved for one case cannot unlock levels in the next.
    for (const Case& c : cases) {
        auto w = MenuWorld();
        auto* manager = w->CreateObject("List").AddComponent<LevelSelectManager>();
        std::vector<Object*> locks;
        for (size_t i = 0; i < c.saved.size(); ++i) {
            // The tags begin at "Level2": index 0 stands for the second level.
            std::string tag = "Level" + std::to_string(i + 2);
            manager->levelTags.push_back(tag);
            // -1 leaves the key unset, which is a different start from a stored 0. Both must leave
            // the level locked.
            if (c.saved[i] >= 0) w->Prefs().SetInt(tag, c.saved[i]);
        }
        for (size_t i = 0; i < c.locks; ++i) {
            locks.push_back(&w->CreateObject("Lock"));
            manager->locks.push_back(Ref<Object>(locks.back()));
        }
        // Asked before the Step, so the answer comes from the two lists alone and not from
        // anything done at start.
        EXPECT_EQ(!manager->ContentProblem().empty(), c.problem) << c.what;
        w->Step();
        EXPECT_EQ(manager->levelUnlocked, c.unlocked) << c.what;
        // Runs over the locks, not the tags. With three tags and two locks, the third level still
        // counts as unlocked though it has no lock to hide.
        for (size_t i = 0; i < locks.size(); ++i) EXPECT_EQ(locks[i]->activeSelf(), c.lockShown[i]) << c.what << i;
        EXPECT_EQ(w->log().Contains("lock(s)"), c.problem) << c.what;
    }
}

TEST(Languages, FirstStartChoiceByDeviceLanguage) {
    // Three device languages lead to Russian. Any other one listed here, and an empty string for
    // an unknown device language, falls back to English.
    struct Case {
        const char* device;
        const char* stored;
    } cases[] = {{"ru", "ru_RU"}, {"uk", "ru_RU"}, {"be", "ru_RU"}, {"en", "en_US"},
                 {"de", "en_US"}, {"kk", "en_US"}, {"", "en_US"}};
    for (const Case& c : cases) EXPECT_STREQ(LangSystem::CodeForDeviceLanguage(c.device), c.stored) << c.device;
}

TEST(Languages, OnlyTheGamesCodesNameAFileAndReadsAreCapped) {
    TempFolder content;
    content.Write("Languages/ru_RU.json", R"({"questions": ["", "Русский"]})");
    // One byte over the cap. `json` keeps the raw text of a file that was read, so these spaces
    // would show up there if the size were not checked first.
    content.Write("Languages/en_US.json", std::string(LangSystem::kMaxLanguageFileBytes + 1, ' '));
    // Lies one level above "Languages", exactly where "../secret" would lead if the stored code
    // were pasted into the path. Because the file exists, an empty result shows that the code was
    // refused, not that the file was missing.
    content.Write("secret.json", R"({"questions": ["", "secret"]})");
    struct Case {
        const char* stored;
        std::string json;
        const char* label;
    } cases[] = {{"ru_RU", R"({"questions": ["", "Русский"]})", "Русский"},
                 {"../secret", "", ""},
                 {"en_US", "", ""}};  // larger than a language file may be: not read
    for (const Case& c : cases) {
        auto w = MenuWorld(content.path.string());
        w->Prefs().SetString(keys::kLanguage, c.stored);
        Object& o = w->CreateObject("Lang");
        auto* label = w->CreateObject("Label").AddComponent<Text>();
        // A component added to an active object wakes at once. Keeping the object inactive until
        // `menu` is set means LangSystem finds its label when it starts.
        o.SetActive(false);
        auto* lang = o.AddComponent<LangSystem>();
        lang->menu = Ref<Text>(label);
        o.SetActive(true);
        w->Step();
        EXPECT_EQ(lang->json, c.json) << c.stored;
        // The label takes entry 1 of "questions"; entry 0 is empty in the file. When no file is
        // read the label stays empty too.
        EXPECT_EQ(label->text, c.label) << c.stored;
    }
}

TEST(Languages, TheButtonCyclesEvenWithTooFewFlags) {
    auto w = MenuWorld();
    w->Prefs().SetString(keys::kLanguage, "ru_RU");
    Object& o = w->CreateObject("Lang");
    auto* image = w->CreateObject("Flag").AddComponent<Image>();
    o.SetActive(false);
    auto* lang = o.AddComponent<LangSystem>();
    auto ru = std::make_shared<Sprite>();
    // Set while the object is still inactive, so the start already sees a list shorter than the
    // number of languages.
    lang->flags = {ru};  // the second flag is missing
    lang->langBttnImg = Ref<Image>(image);
    o.SetActive(true);
    w->Step();
    // The index counts from 1, so Russian is 1 and its picture is the first entry of `flags`.
    EXPECT_EQ(lang->langIndex, 1);
    EXPECT_EQ(image->sprite, ru);
    // One press changes three things together: the stored code, the table the localised texts use,
    // and the flag picture. The first two must change even when there is no picture to show.
    lang->switchBttn();
    EXPECT_EQ(w->Prefs().GetString(keys::kLanguage), "en_US");
    EXPECT_EQ(image->sprite, ru) << "no second flag: the picture stays";
    EXPECT_EQ(Localise(*w).CurrentName(), "English");
    // The second press wraps round from the last language to the first.
    lang->switchBttn();
    EXPECT_EQ(w->Prefs().GetString(keys::kLanguage), "ru_RU");
    EXPECT_EQ(Localise(*w).CurrentName(), "Russian");
}

// Every text key a scene names is in every language, and every language has the same keys.
TEST(Localisation, EveryKeyInEveryTable) {
    Localisation loc;
    std::vector<std::string> errors;
    loc.LoadFolder(std::string(RQ_CONTENT_DIR) + "/localisation", errors);
    // The message is built only when the check fails, so `front()` is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // English is the yardstick. The loops below compare in both directions, since a one-way check
    // would miss either a lacking key or an extra one.
    const auto* english = loc.Table("English");
    ASSERT_TRUE(english && !english->empty());
    for (const std::string& name : Localisation::Names()) {
        const auto* table = loc.Table(name);
        ASSERT_TRUE(table) << name;
        for (const auto& [key, text] : *english) {
            EXPECT_TRUE(table->count(key)) << name << " lacks '" << key << "'";
            // The check above does not stop the test, and `at` throws on a missing key, so the
            // lookup is guarded to let the remaining keys be reported.
            if (table->count(key)) {
                EXPECT_FALSE(table->at(key).empty()) << name << " '" << key << "' is empty";
            }
        }
        for (const auto& [key, text] : *table) EXPECT_TRUE(english->count(key)) << name << " has extra '" << key << "'";
    }
    std::set<std::string> used;
    // Works on the raw text, so it finds a key only where "type" is directly followed by "fields"
    // and "key" is the first field. The `re` delimiter is needed because the pattern itself
    // contains a bracket followed by a quote, which would end a plain raw string.
    const std::regex keyField(R"re("type":\s*"LocalizedText",\s*"fields":\s*\{\s*"key":\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(RQ_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterator refers into `text`, which must outlive the loop; the set keeps copies of
        // the keys.
        for (std::sregex_iterator it(text.begin(), text.end(), keyField), end; it != end; ++it) used.insert((*it)[1]);
    }
    // Without this floor the test would pass with nothing checked if the pattern stopped matching
    // the scene files.
    EXPECT_GT(used.size(), 40u) << "the menus and the drives' texts are localised";
    for (const std::string& key : used)
        for (const std::string& name : Localisation::Names())
            EXPECT_TRUE(loc.Has(name, key)) << name << " lacks '" << key << "', used by a scene";
}

// A label a player reads follows the language: every Text with words carries a LocalizedText.
// Names, marks and numbers read the same in every language; the showcase is the renderer's demo.
TEST(Localisation, EveryLabelWithWordsHasAKey) {
    // Compared with the whole text of a label, so "RQ 2027" is let through but "RQ 2027 km" would
    // be reported.
    const std::set<std::string> sameEverywhere = {"Road Questa", "ROAD QUESTA", "RQ 2027", "A 000 AA", "N",
                                                  "km/h",        "VK",          "f",       "X",        "v1.0"};
    std::vector<std::string> unkeyed;
    size_t scenes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(RQ_CONTENT_DIR)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "showcase.json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, a file that does not parse gives a discarded value. That is not an
        // object, so the next line passes over it, as it does over JSON files without an "objects"
        // list.
        const Json doc = Json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) continue;
        ++scenes;
        for (const Json& object : doc["objects"]) {
            if (!object.is_object() || !object.contains("components")) continue;
            // Both facts are gathered over all the components before judging, because
            // LocalizedText may stand before or after the Text it serves.
            bool localised = false;
            std::string words;
            for (const Json& c : object["components"]) {
                const std::string type = c.value("type", "");
                if (type == "LocalizedText") localised = true;
                if (type != "Text" || !c.contains("fields")) continue;
                const std::string text = c["fields"].value("text", "");
                // The bytes are taken as unsigned: `isalpha` is undefined for negative values, and
                // a signed char would never equal 0xD0. "12:30" has no such byte and needs no key,
                // while "Старт" starts with 0xD0 and does.
                if (std::any_of(text.begin(), text.end(), [](unsigned char ch) {
                        // Latin letters, and the lead bytes of accented Latin and of Cyrillic in UTF-8
                        return std::isalpha(ch) || ch == 0xC3 || ch == 0xD0 || ch == 0xD1;
                    }))
                    words = text;
            }
            if (!words.empty() && !localised && !sameEverywhere.count(words))
                unkeyed.push_back(fs::relative(entry.path(), RQ_CONTENT_DIR).string() + ": '" + words + "'");
        }
    }
    // Guards against an empty pass: with a wrong content folder there would be no unkeyed labels
    // either.
    EXPECT_GT(scenes, 50u) << "the scenes, prefabs and generated scenes were found";
    for (const std::string& u : unkeyed) ADD_FAILURE() << u << " has no LocalizedText: give it a key in every table";
}

TEST(Music, ThePlaylistWrapsAndAnEmptyOnePlaysNothing) {
    auto w = MenuWorld();
    Object& o = w->CreateObject("Music");
    auto* source = o.AddComponent<AudioSource>();
    // Keeps the source from starting by itself, so its clip changes only through the player.
    source->playOnAwake = false;
    // Added after the AudioSource, because the player looks for its source on the same object as
    // soon as it is added.
    auto* player = o.AddComponent<MusicPlayer>();
    EXPECT_TRUE(player->Active);
    EXPECT_EQ(player->Source.get(), source);
    player->NextSong();  // empty playlist
    EXPECT_EQ(source->clip, nullptr);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 3; ++i) clips.push_back(std::make_shared<AudioClip>());
    player->music = clips;
    player->MusicIndex = 0;
    // NextSong steps forward before it picks, so from index 0 the first clip played is 1. After 2
    // it wraps to 0.
    for (int expected : {1, 2, 0, 1}) {
        player->NextSong();
        EXPECT_EQ(source->clip, clips[static_cast<size_t>(expected)]);
    }
    // A second player named "Music" while this one plays stays silent.
    Object& second = w->CreateObject("Music");
    second.AddComponent<AudioSource>()->playOnAwake = false;
    auto* silentSource = second.GetComponent<AudioSource>();
    // Whether a player is active is settled as it is added, with no Step between. The first one
    // already plays, so this one stays out.
    EXPECT_FALSE(second.AddComponent<MusicPlayer>()->Active);
    EXPECT_EQ(MusicPlayer::Playing(*w), player);
    // The slider moves the player that plays, wherever the scene's own player comes in the list.
    auto* slider = w->CreateObject("Options").AddComponent<MusicPlayerChangeVolume>();
    // The slider is given no player. It has to find the playing one itself, and it saves the
    // volume as well as applying it.
    slider->ChangeVolume(0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_FLOAT_EQ(silentSource->volume, 1.f);
    EXPECT_FLOAT_EQ(w->Prefs().GetFloat(keys::kMusicVolume), 0.25f);
}

TEST(MenuPanels, ValidateReportsALevelListWithTooFewLocks) {
    TempFolder content;
    // Two tags and one lock, with the lock named by its id, so the check has to read the
    // component's fields from the file and not from objects built in code.
    content.Write("list.json", R"({"name": "List", "objects": [
        {"id": "lock", "name": "Lock"},
        {"id": "list", "name": "List", "components": [{"type": "LevelSelectManager",
            "fields": {"levelTags": ["Level2", "Level3"], "locks": [{"ref": "lock"}]}}]}]})");
    auto w = MenuWorld(content.path.string());
    std::vector<std::string> errors = ValidateSceneFile(*w, (content.path / "list.json").string());
    // Stops the test here if the count differs, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("2 level tag(s) but 1 lock(s)"), std::string::npos) << errors[0];
}

TEST(Navigation, TheNearestWidgetAheadInTheLayoutTakesTheFocus) {
    // Screen rectangles (origin lower left) shaped like the main menu: a column of three buttons
    // with one to the right of the middle one, a corner button far up and right, a back button
    // below and left of a small button.
    auto box = [](float cx, float cy, float w, float h) { return Rect(cx - w / 2, cy - h / 2, w, h); };
    // The cases name widgets by their index here: 0 to 2 the column, 3 right of its middle, 4 the
    // corner, 5 the small button, 6 the back button.
    const std::vector<Rect> rects = {box(290, 500, 400, 76), box(290, 400, 360, 62),   box(290, 300, 360, 62),
                                     box(900, 400, 200, 62), box(1180, 650, 150, 100), box(900, 200, 210, 50),
                                     box(670, 125, 240, 56)};
    // Y grows upwards, so {0, -1} is down. A `next` of -1 means nothing lies ahead and the focus
    // stays. How far aside a widget may be depends on how far ahead it is: between centres, the
    // corner is 890 aside and 150 up from widget 0, which is refused, but 280 aside and 250 up
    // from widget 3, which is taken.
    struct Case {
        const char* what;
        int from;
        Vector2 direction;
        int next;
    } cases[] = {
        {"down the column", 1, {0, -1}, 2},
        {"up the column", 1, {0, 1}, 0},
        {"across the row", 1, {1, 0}, 3},
        {"nothing left of the column", 1, {-1, 0}, -1},
        {"up from the column's top stays: the corner is far aside", 0, {0, 1}, -1},
        {"right from the column's top, to the row a little lower", 0, {1, 0}, 3},
        {"up from the row reaches the corner", 3, {0, 1}, 4},
        {"back from the row to the column", 3, {-1, 0}, 1},
        {"down and a little aside, to the back button", 5, {0, -1}, 6},
    };
    // The starting rectangle is itself in the list, so the search must not return the widget it
    // starts from.
    for (const Case& c : cases)
        EXPECT_EQ(MenuNavigator::Nearest(rects, rects[static_cast<size_t>(c.from)], c.direction), c.next) << c.what;
}

// A scene with no focus frame of its own (the garage, the paint screen): the first arrow already
// moves, and the frame drawn in its place is an outline that leaves the button's colours alone.
TEST(Navigation, FirstArrowMovesAndThePlainFrameOnlyOutlines) {
    auto w = MenuWorld();
    ScriptedInput input;
    w->input().SetSource(&input);
    Object& canvasObject = w->CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto* full = canvasObject.AddComponent<RectTransform>();
    // Anchors from corner to corner stretch the canvas rectangle over its whole area, giving the
    // buttons below a parent with a real size.
    full->anchorMin = Vector2(0.f);
    full->anchorMax = Vector2(1.f);
    auto addButton = [&](const char* name, float y) -> Button& {
        Object& o = w->CreateObject(name, &canvasObject.transform());
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchoredPosition = {0.f, y};
        rt->sizeDelta = {300.f, 60.f};
        o.AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1.f);
        return *o.AddComponent<Button>();
    };
    addButton("Top", 100.f);
    Button& middle = addButton("Middle", 0.f);
    auto* nav = w->CreateObject("Navigator").AddComponent<MenuNavigator>();
    // Lets the navigator start before any key arrives, so the Down that follows is its first
    // press.
    w->Step();
    input.Push({InputEvent::Kind::KeyDown, "Down"});
    w->Step();
    ASSERT_EQ(nav->focused(), &middle) << "the first Down moves from the top button";
    RectTransform* frame = nav->highlight.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->transform().parent(), &middle.transform());
    EXPECT_EQ(frame->GetComponent<Graphic>(), nullptr) << "nothing drawn over the button's middle";
    // Checked with a stop because the loop below fetches children 0 to 3.
    ASSERT_EQ(frame->transform().childCount(), 4);
    const Rect around = frame->ScreenRect();
    for (int i = 0; i < 4; ++i) {
        Rect edge = frame->transform().GetChild(i)->object().GetComponent<RectTransform>()->ScreenRect();
        // Two edges lie flat and two stand upright, so the thin side is found with `min` and the
        // long side with `max`, without relying on the order of the children.
        EXPECT_LE(std::min(edge.width, edge.height), 3.5f) << "edge " << i;
        EXPECT_GE(std::max(edge.width, edge.height), std::min(around.width, around.height)) << "edge " << i;
    }
    EXPECT_EQ(middle.GetComponent<Image>()->color, Color(0.2f, 0.3f, 0.4f, 1.f));
    // Up and Up again: to the top, and no further.
    input.Push({InputEvent::Kind::KeyUp, "Down"});
    for (int i = 0; i < 2; ++i) {
        // Press and release each get a frame of their own, so the second Up counts as a new press
        // and not as the same key held. The first moves from Middle to Top, the second finds
        // nothing above.
        input.Push({InputEvent::Kind::KeyDown, "Up"});
        w->Step();
        input.Push({InputEvent::Kind::KeyUp, "Up"});
        w->Step();
        EXPECT_EQ(&nav->focused()->object(), w->Find("Top")) << "press " << i;
    }
}

TEST(MenuPanels, DisplayTotalWritesOnlyChangesAndNeedsAText) {
    auto w = MenuWorld();
    auto* bare = w->CreateObject("Bare").AddComponent<DisplayTotal>();
    bare->Display(120);  // no text widget: nothing happens
    Object& o = w->CreateObject("Total");
    auto* text = o.AddComponent<Text>();
    auto* total = o.AddComponent<DisplayTotal>();
    total->Display(120);
    EXPECT_EQ(text->text, "120");
    text->text = "changed elsewhere";
    // 7 differs from the 120 written before, so it replaces even text that something else put
    // there in between.
    total->Display(7);
    EXPECT_EQ(text->text, "7");
}

TEST(MenuPanels, SmallSceneComponents) {
    auto w = MenuWorld();
    ScriptedInput input;
    // The world is handed a pointer, so the scripted input has to stay alive for as long as the
    // world is stepped.
    w->input().SetSource(&input);
    // The display car: W and S, A and D held together cancel out; each acts per frame.
    struct Case {
        std::vector<const char*> held;
        float z, yaw;
    } cases[] = {
        {{"W"}, -0.1f, 0.f}, {{"S"}, 0.1f, 0.f}, {{"W", "S"}, 0.f, 0.f}, {{"D"}, 0.f, 0.1f}, {{"A", "D"}, 0.f, 0.f}};
    for (const Case& c : cases) {
        // A new car per case starts from zero, so the expected values are the change of one frame
        // and do not add up.
        auto* car = w->CreateObject("DisplayCar").AddComponent<CarController>();
        w->Step();
        for (const char* k : c.held) input.Push({InputEvent::Kind::KeyDown, k});
        // Exactly one frame passes with the keys down. The move is 0.1 for that frame whatever its
        // length; scaled by a sixtieth of a second it would be far smaller.
        w->Step();
        EXPECT_NEAR(car->transform().position().z, c.z, 1e-5f);
        EXPECT_NEAR(car->transform().eulerAngles().y, c.yaw, 1e-3f);
        // The keys go up, and a frame passes, before the next car exists; otherwise "W" would
        // still be held in the case that presses only "S".
        for (const char* k : c.held) input.Push({InputEvent::Kind::KeyUp, k});
        w->Step();
        w->Destroy(&car->object());
    }
    // The skip button hides its own object; EXT hides a shown panel and never shows one.
    Object& skip = w->CreateObject("Skip");
    skip.AddComponent<ButtonSkip>()->OnPointerClick({});
    EXPECT_FALSE(skip.activeSelf());
    auto* k = w->CreateObject("Menu").AddComponent<klas>();
    Object& shown = w->CreateObject("Shown");
    Object& hidden = w->CreateObject("Hidden");
    // Starts hidden so that the two EXT calls tell hiding from toggling: a toggle would show this
    // one.
    hidden.SetActive(false);
    k->EXT(Ref<Object>(&shown));
    k->EXT(Ref<Object>(&hidden));
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    // A scene button keeps its scene for the start of the game.
    Object& pick = w->CreateObject("Pick");
    pick.AddComponent<SelectScene>()->sceneName = "Forest";
    pick.GetComponent<SelectScene>()->OnPointerClick({});
    // The scene is stored by name, as a string, although the key speaks of an index.
    EXPECT_EQ(w->Prefs().GetString(keys::kSceneIndex), "Forest");
}

TEST(Languages, TheTestPanelSwitchesThePackageAndReadsEnglishKeys) {
    auto w = MenuWorld();
    Localise(*w).SetTable("English",
                          {{"localization1", "English"}, {"localization2", "Russian"}, {"localization3", "French"}});
    // Gives the second key a Russian text that differs from the English one. The panel must still
    // show "Russian" after the switch, which proves that it reads the names from the English
    // table.
    Localise(*w).SetTable("Russian", {{"localization2", "Русский"}});
    Object& o = w->CreateObject("Test");
    auto* label = w->CreateObject("Label").AddComponent<Text>();
    // Held inactive until the label is set, since the panel writes its first text when it starts.
    o.SetActive(false);
    auto* panel = o.AddComponent<LocolizeTest>();
    panel->CurrentText = Ref<Text>(label);
    o.SetActive(true);
    w->Step();
    // The text at start has a dash before the name; the texts written by the buttons do not.
    EXPECT_EQ(label->text, "Current localization - English");
    struct Case {
        void (LocolizeTest::*press)();
        const char* current;
        const char* shown;
    } cases[] = {{&LocolizeTest::Russian, "Russian", "Current localization Russian"},
                 {&LocolizeTest::French, "French", "Current localization French"},
                 {&LocolizeTest::English, "English", "Current localization English"}};
    // Russian comes first and English last, so each press is a real change from the language
    // before it.
    for (const Case& c : cases) {
        (panel->*c.press)();
        EXPECT_EQ(Localise(*w).CurrentName(), c.current);
        EXPECT_EQ(label->text, c.shown);
    }
}
