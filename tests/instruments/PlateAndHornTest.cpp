// Number plates copied from the plate fields by tag group and kept across runs, and the horn
// button's ramp.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "instruments/DashboardInputs.h"
#include "instruments/InstrumentComponents.h"
#include "instruments/SignalHorn.h"
#include "instruments/nomskript.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq {
namespace {

// Builds a scene where one nomskript, fed by four input fields, copies plates onto as many as
// three dashboards with two texts each. The raw pointers refer to objects of w, so they are usable
// only while the fixture exists. Entries for dashboards that a case leaves out stay null.
struct Plates {
    World w;
    nomskript* nom = nullptr;
    InputField* fields[4] = {};
    DashboardGauges* dash[3] = {};
    Text* texts[3][2] = {};

    // groups: which of "number01", "numbertxt", "number0" have plate objects; dashboards: which
    // of DashboardInputs1, 2, 4 exist.
    Plates(std::array<bool, 3> groups, std::array<bool, 3> dashboards, std::unique_ptr<PrefStore> prefs = nullptr,
           const std::string& fresh = "") {
        // The store goes in before anything activates, because the fields take their first text
        // from it. A null argument keeps the store the World came with.
        if (prefs) w.SetPrefs(std::move(prefs));
        RegisterInstrumentComponents(w.types());
        // Components are added before their references and default text are assigned. Holding
        // activation until everything is wired keeps nomskript from starting with empty
        // references.
        w.SuspendActivation();
        const char* tags[3] = {"number01", "numbertxt", "number0"};
        for (int g = 0; g < 3; ++g) {
            // Tag groups and dashboards are switched independently, so a case can have plate
            // objects whose dashboard is missing.
            if (groups[g]) w.CreateObject(tags[g]).SetTag(tags[g]);
            if (!dashboards[g]) continue;
            Object& o = w.CreateObject("Dashboard" + std::to_string(g));
            // The casts give the three branches one common pointer type, which the conditional
            // operator needs. Index 2 stands for DashboardInputs4, not a third number in sequence.
            dash[g] = g == 0   ? static_cast<DashboardGauges*>(o.AddComponent<DashboardInputs1>())
                      : g == 1 ? static_cast<DashboardGauges*>(o.AddComponent<DashboardInputs2>())
                               : static_cast<DashboardGauges*>(o.AddComponent<DashboardInputs4>());
            for (int i = 0; i < 2; ++i) texts[g][i] = w.CreateObject("plate", &o.transform()).AddComponent<Text>();
            dash[g]->txtN = Ref<Text>(texts[g][0]);
            dash[g]->txtN1 = Ref<Text>(texts[g][1]);
        }
        Object& garage = w.CreateObject("Plates");
        nom = garage.AddComponent<nomskript>();
        for (int i = 0; i < 4; ++i) fields[i] = w.CreateObject("field", &garage.transform()).AddComponent<InputField>();
        // The order here fixes what an index means in the tests: fields 0, 1, 2 and 3 are
        // usernameInput, usernameInput1, usernameInput11 and usernameInput12.
        nom->usernameInput = Ref<InputField>(fields[0]);
        nom->usernameInput1 = Ref<InputField>(fields[1]);
        nom->usernameInput11 = Ref<InputField>(fields[2]);
        nom->usernameInput12 = Ref<InputField>(fields[3]);
        nom->defaultText = fresh;
        w.ResumeActivation();
        // One frame runs before the constructor returns, so tests can read the initial field
        // texts, plates and keys without stepping the world themselves.
        w.Step();
    }
    // Sets all four fields first and then runs a single frame, so the checks see the outcome of
    // one pass over a complete set of texts.
    void Type(const char* a, const char* b, const char* c, const char* d) {
        fields[0]->SetText(a);
        fields[1]->SetText(b);
        fields[2]->SetText(c);
        fields[3]->SetText(d);
        w.Step();
    }
    // The fallback text separates a key that was never written from one that holds an empty
    // string.
    std::string Key(const char* k) { return w.Prefs().GetString(k, "<absent>"); }
};

// Four different texts are typed, so each value found on a plate or under a key tells which field
// it came from. "BBB" appears in none of the expectations: the second field feeds neither a plate
// nor a key. With only the second group, "CCC" lands in "saveNom3" and "saveNom1", while "saveNom"
// still gets the first field's "AAA".
TEST(Plates, EachTagGroupFeedsItsDashboardAndItsKey) {
    struct Case {
        const char* what;
        std::array<bool, 3> groups, dashboards;
        const char* plates[3];  // both texts of each dashboard; null: left alone
        const char *saveNom, *saveNom1, *saveNom2, *saveNom3, *saveNom5;
    };
    const Case cases[] = {
        {"first group only",
         {true, false, false},
         {true, true, true},
         {"AAA", "", ""},
         "AAA",
         "AAA",
         "AAA",
         "<absent>",
         "<absent>"},
        {"second group only",
         {false, true, false},
         {true, true, true},
         {"", "CCC", ""},
         "AAA",
         "CCC",
         "<absent>",
         "CCC",
         "<absent>"},
        // The last block that acts leaves its text under "saveNom1": the fourth field's.
        {"all three groups",
         {true, true, true},
         {true, true, true},
         {"AAA", "CCC", "DDD"},
         "AAA",
         "DDD",
         "AAA",
         "CCC",
         "DDD"},
        {"no groups",
         {false, false, false},
         {true, true, true},
         {"", "", ""},
         "<absent>",
         "<absent>",
         "<absent>",
         "<absent>",
         "<absent>"},
        // A group whose dashboard is not in the scene is skipped, not trusted.
        {"third group without its dashboard",
         {true, false, true},
         {true, true, false},
         {"AAA", "", nullptr},
         "AAA",
         "AAA",
         "AAA",
         "<absent>",
         "<absent>"},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, since the "<absent>" expectations hold only if no earlier
        // case has left its keys behind.
        Plates p(c.groups, c.dashboards);
        p.Type("AAA", "BBB", "CCC", "DDD");
        for (int g = 0; g < 3; ++g) {
            // A null entry marks a dashboard that was not created. Its text pointers are null too,
            // so reading them would crash.
            if (!c.plates[g]) continue;
            EXPECT_EQ(p.texts[g][0]->text, c.plates[g]) << c.what << " dashboard " << g;
            EXPECT_EQ(p.texts[g][1]->text, c.plates[g]) << c.what << " dashboard " << g;
        }
        EXPECT_EQ(p.Key("saveNom"), c.saveNom) << c.what;
        EXPECT_EQ(p.Key("saveNom1"), c.saveNom1) << c.what;
        EXPECT_EQ(p.Key("saveNom2"), c.saveNom2) << c.what;
        EXPECT_EQ(p.Key("saveNom3"), c.saveNom3) << c.what;
        EXPECT_EQ(p.Key("saveNom5"), c.saveNom5) << c.what;
    }
}

TEST(Plates, TextsAreStoredAndShownAfterARestart) {
    // mkdtemp writes the unique suffix over the X characters, so the pattern has to be a writable
    // array rather than a pointer to a literal.
    char pattern[] = "/tmp/rq-plates-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    {
        // The first run sits in a scope of its own, so its world and store are gone before the
        // same folder is opened again.
        auto opened = PrefStore::Open(folder, nullptr);
        ASSERT_TRUE(opened) << opened.error;
        Plates p({true, true, true}, {true, true, true}, std::move(opened.store));
        p.Type("01 A 777", "ignored", "Привет", "XYZ");
        const auto batches = p.w.Prefs().BatchesWritten();
        p.w.RunFrames(30);  // nothing typed: nothing new to store
        p.w.Prefs().Save();
        EXPECT_LE(p.w.Prefs().BatchesWritten(), batches + 1) << "only the pending batch of the typing frame";
        // The pending batch is out by now, so thirty more idle frames and another Save must leave
        // the count unchanged. Storing the same text again on every frame would show up here.
        const auto settled = p.w.Prefs().BatchesWritten();
        p.w.RunFrames(30);
        p.w.Prefs().Save();
        EXPECT_EQ(p.w.Prefs().BatchesWritten(), settled);
    }
    {
        auto opened = PrefStore::Open(folder, nullptr);
        ASSERT_TRUE(opened) << opened.error;
        // No tag group exists in this run, so the field texts checked below come from the store
        // alone and show that loading does not depend on plate objects.
        Plates p({false, false, false}, {true, true, true}, std::move(opened.store));
        EXPECT_EQ(p.fields[0]->text, "01 A 777");
        // The second field shows "saveNom2": the first field's text of the last run.
        EXPECT_EQ(p.fields[1]->text, "01 A 777");
        // A text outside ASCII has to survive the trip to disk and back unchanged.
        EXPECT_EQ(p.fields[2]->text, "Привет");
        EXPECT_EQ(p.fields[3]->text, "XYZ");
    }
    std::filesystem::remove_all(folder);
}

// Separates three states of a key: missing, holding a text, and holding an empty text. Only a
// missing key brings in the default plate; treating empty as missing would give back a plate the
// player had cleared.
TEST(Plates, AFreshInstallStartsWithTheDefaultPlateButAStoredTextWins) {
    struct Case {
        const char* what;
        const char* stored;  // under every plate key; null: never written
        const char* shown;
    };
    const Case cases[] = {
        {"fresh install", nullptr, "RQ 2027"},
        {"a typed plate", "01 A 777", "01 A 777"},
        {"a plate the player emptied", "", ""},
    };
    for (const Case& c : cases) {
        auto prefs = PrefStore::InMemory();
        // A null case writes no key at all, which is how a fresh install looks to the store.
        if (c.stored)
            for (const char* k : {"saveNom", "saveNom2", "saveNom3", "saveNom5"}) prefs->SetString(k, c.stored);
        Plates p({true, true, true}, {true, true, true}, std::move(prefs), "RQ 2027");
        for (InputField* f : p.fields) EXPECT_EQ(f->text, c.shown) << c.what;
        for (int g = 0; g < 3; ++g) EXPECT_EQ(p.texts[g][0]->text, c.shown) << c.what << " dashboard " << g;
        // The shown text is also under "saveNom" after the constructor's single frame. For the
        // fresh install this means that the default plate itself has been stored.
        EXPECT_EQ(p.Key("saveNom"), c.shown) << c.what;
    }
}

struct Horn {
    World w;
    SignalHorn* horn = nullptr;
    Object *zer = nullptr, *signal = nullptr;
    explicit Horn(double frame) {
        w.SetClock(std::make_unique<FixedClock>(frame));
        RegisterInstrumentComponents(w.types());
        Vehicles(w).settings.touchButtonSensitivity = 5.f;
        Vehicles(w).settings.touchButtonGravity = 2.5f;
        Object& b = w.CreateObject("Horn");
        // The image starts disabled and both linked objects start inactive, so the changes the
        // test looks for after Press and Release must come from the horn.
        b.AddComponent<Image>()->SetEnabled(false);
        horn = b.AddComponent<SignalHorn>();
        zer = &w.CreateObject("Zer");
        signal = &w.CreateObject("hornSignal");
        zer->SetActive(false);
        signal->SetActive(false);
        horn->Zer = Ref<Object>(zer);
        horn->hornSignal = Ref<Object>(signal);
        w.Step();
    }
};

// The same frame counts must give the same axis at 60 and at 20 frames per second. Scaled by frame
// time, nine frames would give 0.75 at the first rate and pass the top at the second, instead of
// 0.9 at both.
TEST(Horn, RampsByThePhysicsStepWhateverTheFrameLasts) {
    for (double frame : {1.0 / 60.0, 1.0 / 20.0}) {
        Horn h(frame);
        h.horn->Press();
        EXPECT_TRUE(h.zer->activeSelf() && h.signal->activeSelf());
        h.w.RunFrames(9);
        EXPECT_NEAR(h.horn->input, 0.9f, 1e-4f) << frame;
        h.w.Step();
        EXPECT_FLOAT_EQ(h.horn->input, 1.f) << frame;
        // Five more steps would bring the axis to 1.5 if it were not capped at 1.
        h.w.RunFrames(5);
        EXPECT_FLOAT_EQ(h.horn->input, 1.f) << "held at the top";

        h.horn->Release();
        EXPECT_FALSE(h.zer->activeSelf() || h.signal->activeSelf());
        EXPECT_TRUE(h.horn->object().GetComponent<Image>()->enabled());
        h.w.RunFrames(10);
        EXPECT_NEAR(h.horn->input, 0.5f, 1e-4f) << "gravity 2.5 for ten steps";
        // Twenty steps of 0.05 would take the axis from 0.5 down to -0.5, so this also checks the
        // floor at 0.
        h.w.RunFrames(20);
        EXPECT_FLOAT_EQ(h.horn->input, 0.f);
    }
}

TEST(Horn, DeactivatingWhileHeldDropsTheAxisAtOnce) {
    Horn h(1.0 / 60.0);
    h.horn->OnPress(true);
    h.w.RunFrames(4);
    EXPECT_GT(h.horn->input, 0.f);
    // No frame runs between this call and the checks, so the axis must be cleared during
    // deactivation itself. The normal fall would take it from about 0.4 to 0 in eight steps.
    h.horn->object().SetActive(false);
    EXPECT_FALSE(h.horn->pressing);
    EXPECT_EQ(h.horn->input, 0.f);
}

}  // namespace
}  // namespace rq
