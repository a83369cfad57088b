/*
 * Loads the test build list and then the Props scene from it, and reads component fields back to
 * prove that the names and values in the scene data reach the created objects. The radar
 * components are registered first, since a name the type table does not know would stop the load.
 * One frame is stepped last, after the field checks, so running components cannot alter the values
 * being compared.
 */
#include "gameplay/timers/myTimer.h"
#include "gameplay/world/CrashMenu.h"
#include "gameplay/world/KeyShortcuts.h"
#include "gameplay/world/PlayerStats.h"
#include "gameplay/world/StreetLamps.h"
#include "platform/engine/SceneManager.h"
#include "platform/radar/Radar.h"
#include "tests/gameplay_world/PropWorld.h"

namespace rq::test {
namespace {

using PropScene = PropWorld;

// Every component by the name and fields the scenes use; a misspelt name stops the load.
TEST_F(PropScene, LoadsEveryComponentWithItsFields) {
    RegisterRadarComponents(w.types());
    std::string error;
    ASSERT_TRUE(w.scenes().LoadBuildList(std::string(RQ_TEST_DATA) + "/build.json", error)) << error;
    ASSERT_TRUE(w.scenes().LoadNow("Props", error)) << error;

    Object* lamp = w.Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    // The countdown must load switched off, or it would start running without a touch.
    EXPECT_FALSE(lamp->GetComponent<lightOff>()->enabled());
    EXPECT_EQ(lamp->GetComponent<lightOff>()->myCoolTimer, 2.5f);
    auto* menu = w.Find("Finish")->GetComponent<CrashMenu>();
    EXPECT_EQ(menu->levelTag, "Level9");
    EXPECT_EQ(menu->pauseMenuCanvas->name(), "PauseMenu");
    Object* props = w.Find("Props");
    EXPECT_EQ(props->GetComponent<PlayerStats>()->MaxMana, 40);
    EXPECT_EQ(props->GetComponent<RestartScene>()->RestartKey, "F5");
    EXPECT_EQ(w.Find("Hud")->GetComponent<myTimer>()->myCoolTimer, 90.f);
    EXPECT_EQ(w.Find("Raddar")->GetComponent<Radar>()->radius, 80.f);
    w.Step();
}

}  // namespace
}  // namespace rq::test
