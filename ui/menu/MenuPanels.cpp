/*
 * Carries out what the menu scenes' buttons and keys ask for: opening links, loading scenes,
 * hiding objects, storing the picked scene and moving a display car. Link buttons hand a setting
 * key to OpenLinkSetting, except Star, which builds its address from two settings. Click
 * components act only while active and enabled, and key components poll the input in Update. The
 * components share no fields; what they pass on goes through the world's services, such as
 * preferences, scenes and the quit flag.
 */
#include "ui/menu/MenuPanels.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/AppQuit.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/WidgetEvents.h"
#include "platform/template/GameServices.h"
#include "platform/template/MainMenuHandler.h"
#include "ui/menu/Glavnoe.h"
#include "ui/menu/MenuLinks.h"

namespace rq {

namespace {
// An identifier goes into the link as a query value: anything but unreserved characters is escaped.
std::string PercentEncode(const std::string& text) {
    // Each escaped byte becomes '%' and two upper-case hex digits, high half first: a space is 32,
    // so 32 >> 4 gives '2' and 32 & 15 gives '0', which makes "%20".
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: with a signed char a byte above 127 would be negative, and its
    // shift would index before the start of `hex`. Text beyond ASCII is escaped byte by byte.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

// An empty reference and a panel that is already hidden are both ignored, so repeated clicks do no
// harm.
void klas::EXT(Ref<Object> activeMenu) {
    Object* menu = activeMenu.get();
    if (menu && menu->activeSelf()) menu->SetActive(false);
}

void klas::menuu() { ScenesOf(world()).LoadScene(build::kStartup); }
void klas::More() { OpenLinkSetting(world(), setting::kDeveloperPageLink); }

void klas::Star() {
    std::string id = GameSettings(world()).GetString(setting::kAppIdentifier);
    // Without an identifier the link would lead to no title, so a warning is logged and nothing
    // opens.
    if (id.empty()) {
        LogOf(world()).Warning("klas: no application identifier is set for the store page");
        return;
    }
    // Only the identifier is encoded. The prefix is already part of a link, and escaping it would
    // destroy its own ':' and '/' separators.
    Links(world()).Open(GameSettings(world()).GetString(setting::kStoreDetailsPrefix) + PercentEncode(id));
}

void klas::Youtube() { OpenLinkSetting(world(), setting::kYoutubeLink); }
void klas::Vk() { OpenLinkSetting(world(), setting::kVkLink); }
void klas::Fb() { OpenLinkSetting(world(), setting::kFacebookLink); }
// Raises a flag in the world's shared state and returns; nothing is torn down inside the click's
// own call.
void klas::Quit() { SharedOf<AppQuit>(world()).requested = true; }

void klas::Reflect(TypeInfo<klas>& t) {
    // The strings are the names the operations are registered under. They do not follow a rename
    // of the C++ method, so both must be kept in step by hand.
    t.Base<Behaviour>()
        .Operation("EXT", &klas::EXT)
        .Operation("menuu", &klas::menuu)
        .Operation("More", &klas::More)
        .Operation("Star", &klas::Star)
        .Operation("Youtube", &klas::Youtube)
        .Operation("Vk", &klas::Vk)
        .Operation("Fb", &klas::Fb)
        .Operation("Quit", &klas::Quit);
}

void cocial::fb() { OpenLinkSetting(world(), setting::kSocialFacebookLink); }
void cocial::vk() { OpenLinkSetting(world(), setting::kSocialVkLink); }
void cocial::tube() { OpenLinkSetting(world(), setting::kSocialYoutubeLink); }

void cocial::Reflect(TypeInfo<cocial>& t) {
    t.Base<Behaviour>().Operation("fb", &cocial::fb).Operation("vk", &cocial::vk).Operation("tube", &cocial::tube);
}

// du and chor open the same title.
void linkmore::yak() { OpenLinkSetting(world(), setting::kIosTitleLinks[0]); }
void linkmore::du() { OpenLinkSetting(world(), setting::kIosTitleLinks[1]); }
void linkmore::se() { OpenLinkSetting(world(), setting::kIosTitleLinks[2]); }
void linkmore::chor() { OpenLinkSetting(world(), setting::kIosTitleLinks[1]); }
// Since chor reuses index 1, the numbering goes on with 3 here: six buttons read indices 0 to 4,
// so the list needs at least five entries.
void linkmore::panj() { OpenLinkSetting(world(), setting::kIosTitleLinks[3]); }
void linkmore::shish() { OpenLinkSetting(world(), setting::kIosTitleLinks[4]); }

void linkmore::Reflect(TypeInfo<linkmore>& t) {
    t.Base<Behaviour>()
        .Operation("yak", &linkmore::yak)
        .Operation("du", &linkmore::du)
        .Operation("se", &linkmore::se)
        .Operation("chor", &linkmore::chor)
        .Operation("panj", &linkmore::panj)
        .Operation("shish", &linkmore::shish);
}

void SelectScene::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    // A handler in the world takes the choice itself; without one the name is written straight to
    // the preference, so the pick is kept either way.
    if (MainMenuHandler* handler = MainMenuHandler::Find(world())) {
        handler->SelectScene(sceneName);
    } else {
        PrefsOf(world()).SetString(keys::kSceneIndex, sceneName);
    }
}

void SelectScene::Reflect(TypeInfo<SelectScene>& t) { t.Base<Behaviour>().Field("sceneName", &SelectScene::sceneName); }

void ButtonSkip::OnPointerClick(const PointerEventData&) {
    // Deactivating the object also makes this component inactive, so something else has to show it
    // again.
    if (isActiveAndEnabled()) object().SetActive(false);
}

void ChangeSceneWithReturn::Update() {
    // The input field check keeps a Return that ends typing from also leaving the scene.
    if (InputOf(world()).GetKeyDown("Return") && !KeysTakenByInputField(world())) ScenesOf(world()).LoadScene(scene);
}

void ChangeSceneWithReturn::Reflect(TypeInfo<ChangeSceneWithReturn>& t) {
    t.Base<Behaviour>().Field("scene", &ChangeSceneWithReturn::scene);
}

void DisplayTotal::Display(int totalCoins) {
    // The widget is looked up on the own object at the first call and kept. If none is found, the
    // next call looks again, so a Text added later is still picked up.
    if (!label.get()) label = Ref<Text>(GetComponent<Text>());
    Text* text = label.get();
    if (!text) return;
    std::string shown = std::to_string(totalCoins);
    // Compares with the text on the widget, not with the last total, so a text changed elsewhere
    // is overwritten even when the total stayed the same.
    if (text->text != shown) text->text = shown;
}

void DisplayTotal::Reflect(TypeInfo<DisplayTotal>& t) {
    t.Base<Behaviour>().Operation("Display", &DisplayTotal::Display);
}

void CarController::Update() {
    const Input& input = InputOf(world());
    Transform& tr = transform();
    // The step is not scaled by frame time: with the defaults it is 0.1 + 0 = 0.1 per frame, which
    // is 6 units a second at 60 frames and 3 at 30. The turn below works the same way.
    float step = CarMaxSpeed + TuningSpeed;
    float turn = CarBrakeTorque + TuningBrake;
    // Forward is negative z here. The four keys are tested independently, so W and A combine,
    // while W and S held together cancel out.
    if (input.GetKey("W")) tr.Translate(Vector3(0.f, 0.f, -step));
    if (input.GetKey("S")) tr.Translate(Vector3(0.f, 0.f, step));
    if (input.GetKey("A")) tr.Rotate(Vector3(0.f, -turn, 0.f));
    if (input.GetKey("D")) tr.Rotate(Vector3(0.f, turn, 0.f));
}

void CarController::Reflect(TypeInfo<CarController>& t) {
    t.Base<Behaviour>()
        .Field("CarMaxSpeed", &CarController::CarMaxSpeed)
        .Field("CarTorque", &CarController::CarTorque)
        .Field("CarBrakeTorque", &CarController::CarBrakeTorque)
        .Field("TuningSpeed", &CarController::TuningSpeed)
        .Field("TuningTorque", &CarController::TuningTorque)
        .Field("TuningBrake", &CarController::TuningBrake);
}

}  // namespace rq
