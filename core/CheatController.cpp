/*
 * Runs the hidden console frame by frame: it reads the toggle keys, shows or hides the panel,
 * copies the field's text into Cheat and, on Return, passes that text to CheckCode. The order
 * matters, since the check has to see the text of the same frame. CheckCode acts on saved progress
 * or the menu canvas, then answers through the field or closes the console.
 */
#include "core/CheatController.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

void CheatController::Update() {
    const Input& input = InputOf(world());
    // The second key counts only in the frame it goes down, so holding both keys flips Enabled
    // once.
    bool chord = input.GetKey(kChordHoldKey) && input.GetKeyDown(kChordPressKey);
    if (chord) Enabled = !Enabled;

    if (Enabled) {
        SetShown(CheatUI, true);
    } else {
        SetShown(CheatUI, false);
        // Repeated in each closed frame, before the copy below, so the console opens with an empty
        // field.
        SetFieldText("");
    }

    if (InputField* field = CheatField.get()) Cheat = field->text;

    if (input.GetKeyDown(kSubmitKey)) CheckCode();

    // The first opening of the console brings the menu canvas up as well.
    if (!CanvasEnabled && chord) {
        SetShown(MenuCanvas, true);
        CanvasEnabled = true;
    }
}

void CheatController::CheckCode() {
    PrefStore& prefs = PrefsOf(world());
    if (Cheat == kTestCode) {
        SetFieldText(kTestReply);
    } else if (Cheat == CodeAddMoney) {
        // PlayerMoney keeps the balance from before the credit: with 2000 stored and 5000 to add,
        // 7000 is written and PlayerMoney stays 2000.
        PlayerMoney = prefs.GetInt(keys::kMoney, 0);
        prefs.SetInt(keys::kMoney, SaturatingAdd(PlayerMoney, moneyToAdd));
        CloseConsole();
    } else if (Cheat == CodeEraseMemory) {
        prefs.DeleteAll();
        CloseConsole();
    } else if (Cheat == CodeShowMenu) {
        SetShown(MenuCanvas, !CanvasEnabled);
        CanvasEnabled = !CanvasEnabled;
    } else {
        SetFieldText(kWrongReply);
    }
}

void CheatController::SetFieldText(const std::string& text) {
    if (InputField* field = CheatField.get()) field->SetText(text);
}

// When called from Update, the panel goes away one frame later, because this frame's show step has
// already run.
void CheatController::CloseConsole() {
    Enabled = false;
    SetFieldText("");
}

void CheatController::Reflect(TypeInfo<CheatController>& t) {
    t.Base<Behaviour>()
        .Field("CheatUI", &CheatController::CheatUI)
        .Field("Enabled", &CheatController::Enabled)
        .Field("Cheat", &CheatController::Cheat)
        .Field("CheatField", &CheatController::CheatField)
        .Field("CodeAddMoney", &CheatController::CodeAddMoney)
        .Field("moneyToAdd", &CheatController::moneyToAdd)
        .Field("PlayerMoney", &CheatController::PlayerMoney)
        .Field("CodeEraseMemory", &CheatController::CodeEraseMemory)
        .Field("CodeShowMenu", &CheatController::CodeShowMenu)
        .Field("MenuCanvas", &CheatController::MenuCanvas)
        .Field("CanvasEnabled", &CheatController::CanvasEnabled);
}

void RegisterCheatComponents(TypeRegistry& registry) { registry.Register<CheatController>("CheatController"); }

}  // namespace rq
