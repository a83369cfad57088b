/*
 * Turns button presses into scene loads, opened links or a quit request. Reflect binds each
 * operation name to a handler without parameters; the Load and Title templates fix the number at
 * compile time and pass it to LoadIndex, which asks the world's scene manager, or to OpenTitle,
 * which picks a setting key.
 */
#include "ui/menu/Glavnoe.h"

#include <iterator>

#include "platform/engine/AppQuit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldShared.h"
#include "platform/template/GameServices.h"
#include "ui/menu/MenuLinks.h"

namespace rq {

void Glavnoe::LoadIndex(int index) { ScenesOf(world()).LoadScene(index); }

// Only raises the shared AppQuit flag; nothing is closed within this call.
void Glavnoe::Quit() { SharedOf<AppQuit>(world()).requested = true; }

// Passes the key of a build setting, not an address, so the page can change without touching this
// code.
void Glavnoe::More() { OpenLinkSetting(world(), setting::kPublisherSearchLink); }

void Glavnoe::OpenTitle(int which) {
    // Seven keys make 0 to 6 valid; -1 or 7 returns before the array is read, and nothing opens.
    if (which < 0 || which >= static_cast<int>(std::size(setting::kOtherTitleLinks))) return;
    OpenLinkSetting(world(), setting::kOtherTitleLinks[which]);
}

// The scene binds to these strings, so a name changed here must change there too. Level n loads
// index 8 + n - 1: First is 8, Twentyeight is 35, and Thirty1 goes on with level 29 at 36, up to
// Thirty10, level 38, at 45. The level indices are literals, so reordering the build list means
// changing them here. Names may share an index, as sihaf and Thirty2 do with 37. star opens
// links.title1 and starhighway links.title7.
void Glavnoe::Reflect(TypeInfo<Glavnoe>& t) {
    t.Base<Behaviour>()
        .Operation("Quit", &Glavnoe::Quit)
        .Operation("Menu1", &Glavnoe::Load<build::kMainMenu>)
        .Operation("Levels", &Glavnoe::Load<build::kLevels1>)
        .Operation("Levels2", &Glavnoe::Load<build::kLevels2>)
        .Operation("Levels3", &Glavnoe::Load<build::kLevels3>)
        .Operation("First", &Glavnoe::Load<8>)
        .Operation("Second", &Glavnoe::Load<9>)
        .Operation("Three", &Glavnoe::Load<10>)
        .Operation("Four", &Glavnoe::Load<11>)
        .Operation("Five", &Glavnoe::Load<12>)
        .Operation("Six", &Glavnoe::Load<13>)
        .Operation("Seven", &Glavnoe::Load<14>)
        .Operation("Eight", &Glavnoe::Load<15>)
        .Operation("Nine", &Glavnoe::Load<16>)
        .Operation("Tan", &Glavnoe::Load<17>)
        .Operation("Eleven", &Glavnoe::Load<18>)
        .Operation("Twelve", &Glavnoe::Load<19>)
        .Operation("Thirteen", &Glavnoe::Load<20>)
        .Operation("Fourteen", &Glavnoe::Load<21>)
        .Operation("Fifteen", &Glavnoe::Load<22>)
        .Operation("Sixteen", &Glavnoe::Load<23>)
        .Operation("Seventeen", &Glavnoe::Load<24>)
        .Operation("Eighteen", &Glavnoe::Load<25>)
        .Operation("Nineteen", &Glavnoe::Load<26>)
        .Operation("Twenty", &Glavnoe::Load<27>)
        .Operation("Twentyone", &Glavnoe::Load<28>)
        .Operation("Twentytwo", &Glavnoe::Load<29>)
        .Operation("Twentythree", &Glavnoe::Load<30>)
        .Operation("Twentyfour", &Glavnoe::Load<31>)
        .Operation("Twentyfive", &Glavnoe::Load<32>)
        .Operation("Twentysix", &Glavnoe::Load<33>)
        .Operation("Twentyseven", &Glavnoe::Load<34>)
        .Operation("Twentyeight", &Glavnoe::Load<35>)
        .Operation("Thirty1", &Glavnoe::Load<36>)
        .Operation("Thirty2", &Glavnoe::Load<37>)
        .Operation("Thirty3", &Glavnoe::Load<38>)
        .Operation("Thirty4", &Glavnoe::Load<39>)
        .Operation("Thirty5", &Glavnoe::Load<40>)
        .Operation("Thirty6", &Glavnoe::Load<41>)
        .Operation("Thirty7", &Glavnoe::Load<42>)
        .Operation("Thirty8", &Glavnoe::Load<43>)
        .Operation("Thirty9", &Glavnoe::Load<44>)
        .Operation("Thirty10", &Glavnoe::Load<45>)
        .Operation("sihaf", &Glavnoe::Load<37>)
        .Operation("Help", &Glavnoe::Load<22>)
        .Operation("More", &Glavnoe::More)
        .Operation("star", &Glavnoe::Title<0>)
        .Operation("star1", &Glavnoe::Title<1>)
        .Operation("star2", &Glavnoe::Title<2>)
        .Operation("star3", &Glavnoe::Title<3>)
        .Operation("star4", &Glavnoe::Title<4>)
        .Operation("star5", &Glavnoe::Title<5>)
        .Operation("starhighway", &Glavnoe::Title<6>);
}

}  // namespace rq
