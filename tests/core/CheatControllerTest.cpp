/*
 * Drives the cheat console through scripted key events and checks what each code does to the saved
 * preferences and the on-screen objects. The fixture wires a controller to a hidden console, its
 * text field and a hidden menu. Tests open the console with Chord and send text with Submit, and
 * each helper steps the world so that the controller sees the keys. Codes that take effect on the
 * save close the console, while replies and the menu switch leave it open.
 */
#include <gtest/gtest.h>

#include "core/CheatController.h"
#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Selectables.h"

namespace rq {
namespace {

class CheatConsole : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCheatComponents(w.types());
        w.input().SetSource(&input);
        ui = &w.CreateObject("CheatUI");
        ui->SetActive(false);
        field = ui->AddComponent<InputField>();
        menu = &w.CreateObject("MenuCanvas");
        menu->SetActive(false);
        cheats = w.CreateObject("Cheats").AddComponent<CheatController>();
        // The references are filled in before the first Step, so the controller has them when it
        // first runs.
        cheats->CheatUI = ui;
        cheats->CheatField = field;
        cheats->MenuCanvas = menu;
        w.Step();
    }

    // Both keys go down in one step and come up in the next. The release matters: a later Chord
    // needs fresh key presses to count as a new one.
    void Chord() {
        input.Push({InputEvent::Kind::KeyDown, "Left Ctrl"});
        input.Push({InputEvent::Kind::KeyDown, "\\"});
        w.Step();
        input.Push({InputEvent::Kind::KeyUp, "\\"});
        input.Push({InputEvent::Kind::KeyUp, "Left Ctrl"});
        w.Step();
    }
    // Types `code` into the open console and presses Return.
    void Submit(const std::string& code) {
        // An empty code leaves the field untouched, so Return sends whatever text is already
        // there.
        if (!code.empty()) field->SetText(code);
        input.Push({InputEvent::Kind::KeyDown, "Return"});
        w.Step();
        input.Push({InputEvent::Kind::KeyUp, "Return"});
        w.Step();
    }

    World w;
    ScriptedInput input;
    Object* ui = nullptr;
    InputField* field = nullptr;
    Object* menu = nullptr;
    CheatController* cheats = nullptr;
};

TEST_F(CheatConsole, ChordOpensAndClosesAndTheFirstOpeningShowsTheMenu) {
    Chord();
    EXPECT_TRUE(cheats->Enabled);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(cheats->CanvasEnabled);

    field->SetText("half typed");
    Chord();
    EXPECT_FALSE(ui->activeSelf());
    EXPECT_EQ(field->text, "") << "closing empties the field";
    EXPECT_TRUE(menu->activeSelf()) << "the menu stays up";

    // Backslash alone, or Control alone, is no chord.
    input.Push({InputEvent::Kind::KeyDown, "\\"});
    w.Step();
    input.Push({InputEvent::Kind::KeyUp, "\\"});
    // Control goes down in the same step that releases backslash, so the two keys are not held
    // together.
    input.Push({InputEvent::Kind::KeyDown, "Left Ctrl"});
    w.Step();
    EXPECT_FALSE(cheats->Enabled);
}

TEST_F(CheatConsole, MoneyCodeCreditsEachTimeAndClosesTheConsole) {
    w.Prefs().SetInt(keys::kMoney, 250);
    for (int round = 1; round <= 2; ++round) {
        Chord();
        ASSERT_TRUE(ui->activeSelf());
        Submit("FillMyWallet");
        // PlayerMoney holds the balance from before the credit. Round 1 shows 250 while the store
        // has 5250, and round 2 shows 5250 while the store has 10250.
        EXPECT_EQ(cheats->PlayerMoney, 250 + 5000 * (round - 1));
        EXPECT_EQ(w.Prefs().GetInt(keys::kMoney), 250 + 5000 * round);
        EXPECT_FALSE(cheats->Enabled);
        EXPECT_FALSE(ui->activeSelf());
        EXPECT_EQ(field->text, "");
    }
}

TEST_F(CheatConsole, EraseCodeEmptiesTheWholeStore) {
    PrefStore& prefs = w.Prefs();
    // This key is spelled out rather than taken from the shared constants, so erasing a fixed list
    // of those constants would not be enough.
    prefs.SetInt("Wallet", 900);
    prefs.SetInt(keys::kHiddenButton, 1);
    prefs.SetString(keys::kSaveNom, "A777AA");
    prefs.SetString(keys::kLanguage, keys::kLanguageRussian);
    prefs.SetFloat(keys::kMusicVolume, 0.3f);
    Chord();
    Submit("WipeAllMySavesPlzX");
    for (const char* key : {"Wallet", keys::kHiddenButton, keys::kSaveNom, keys::kLanguage, keys::kMusicVolume})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_FALSE(cheats->Enabled);
}

TEST_F(CheatConsole, RepliesLandInTheFieldAndSubmittingThemIsNotLucky) {
    struct Case {
        const char* code;
        const char* reply;
    };
    // Matching is exact: different case fails, and so does a trailing space, because the input is
    // not trimmed.
    const Case cases[] = {
        {"TestTheBox :P", "Ok, This Works."},
        {"fillmywallet", "Not Lucky :("},  // codes are case-sensitive
        {"FillMyWallet ", "Not Lucky :("},
    };
    Chord();
    for (const Case& c : cases) {
        Submit(c.code);
        EXPECT_EQ(field->text, c.reply) << c.code;
        EXPECT_TRUE(cheats->Enabled) << "replies keep the console open";
        // The reply has replaced the typed text in the field, so a second Return submits it as a
        // code, and it matches none.
        Submit("");  // Return again sends the reply itself
        EXPECT_EQ(field->text, "Not Lucky :(") << c.code;
    }
    // No failed attempt may touch the balance, not even by creating its key.
    EXPECT_FALSE(w.Prefs().HasKey(keys::kMoney));
}

TEST_F(CheatConsole, MenuCodeTogglesTheCanvas) {
    Chord();  // the first opening already showed it
    ASSERT_TRUE(menu->activeSelf());
    // The menu is already showing, so the first use hides it and the second brings it back. The
    // console stays open in between, so no second chord is needed.
    Submit("ShowBackMenu");
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(cheats->CanvasEnabled);
    EXPECT_TRUE(cheats->Enabled);
    Submit("ShowBackMenu");
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(cheats->CanvasEnabled);
}

}  // namespace
}  // namespace rq
