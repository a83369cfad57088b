#pragma once
// The testers' hidden console: Left Ctrl + Backslash opens and closes a text field, Return submits
// what was typed. A few fixed codes credit money, wipe the saved progress or toggle a menu canvas;
// anything else just answers in the field. Only reachable with a hardware keyboard.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class InputField;

class CheatController : public Behaviour {
public:
    // The test code proves the console works without touching anything.
    static constexpr const char* kTestCode = "TestTheBox :P";
    static constexpr const char* kTestReply = "Ok, This Works.";
    static constexpr const char* kWrongReply = "Not Lucky :(";
    // Key names as the input backend reports them (SDL's names).
    static constexpr const char* kChordHoldKey = "Left Ctrl";
    static constexpr const char* kChordPressKey = "\\";
    static constexpr const char* kSubmitKey = "Return";

    Ref<Object> CheatUI;
    bool Enabled = false;
    std::string Cheat;
    Ref<InputField> CheatField;
    std::string CodeAddMoney = "FillMyWallet";
    int moneyToAdd = 5000;
    int PlayerMoney = 0;
    std::string CodeEraseMemory = "WipeAllMySavesPlzX";
    std::string CodeShowMenu = "ShowBackMenu";
    Ref<Object> MenuCanvas;
    bool CanvasEnabled = false;

    // Acts on the current `Cheat` text, as Return does.
    void CheckCode();

    static void Reflect(TypeInfo<CheatController>& t);

protected:
    void Update() override;

private:
    void SetFieldText(const std::string& text);
    void CloseConsole();
};

void RegisterCheatComponents(TypeRegistry& registry);

}  // namespace rq
