/*
 * Runs the small prop components in a world whose frames last 1/60 s, so that times in seconds can
 * be checked by counting frames. A test sets a component's fields, steps the world or calls a
 * handler, and then compares the state. Where a component is operated by a bound name, the call
 * goes through SendMessage, whose result shows that the name was handled.
 */
#include "gameplay/world/PanelSwitches.h"
#include "gameplay/world/PlayerStats.h"
#include "gameplay/world/Props.h"
#include "gameplay/world/destroyAfter.h"
#include "tests/gameplay_world/PropWorld.h"

namespace rq::test {
namespace {

using Props = PropWorld;

TEST_F(Props, PlayerStatsClampsOncePerFrame) {
    struct Case {
        int curHealth, maxHealth, curMana, maxMana;
        int health, mana;
    };
    const Case cases[] = {
        {150, 100, 30, 50, 100, 30},  // health over the top
        {80, 100, 70, 50, 80, 50},    // mana over the top
        {-7, 100, -3, 50, 0, -3},     // health floors at 0; mana has no floor
        {100, 100, 50, 50, 100, 50},  // at the limits nothing moves
    };
    for (const Case& c : cases) {
        auto* stats = w.CreateObject("stats").AddComponent<PlayerStats>();
        stats->CurHealth = c.curHealth;
        stats->MaxHealth = c.maxHealth;
        stats->CurMana = c.curMana;
        stats->MaxMana = c.maxMana;
        // Setting the fields clamps nothing; the frame does. In the first row a health of 150 with
        // a maximum of 100 becomes 100, and the mana of 30 is left as it is.
        w.Step();
        EXPECT_EQ(stats->CurHealth, c.health) << c.curHealth;
        EXPECT_EQ(stats->CurMana, c.mana) << c.curMana;
        w.Destroy(&stats->object());
    }
}

TEST_F(Props, ASwordHitHoldsBelowZeroUntilTheNextFrame) {
    Object& knight = Solid("knight");
    auto* stats = knight.AddComponent<PlayerStats>();
    stats->AttackStats = true;
    stats->CurHealth = 5;
    Object& sword = Solid("sword", "sword");
    Object& stick = Solid("stick", "Untagged");
    w.Step();

    Collision bySword, byStick;
    bySword.collider = &ColliderOf(sword);
    byStick.collider = &ColliderOf(stick);
    // The tag decides: an untagged collider costs no health even with AttackStats on.
    stats->OnCollisionEnter(byStick);
    EXPECT_EQ(stats->CurHealth, 5);
    stats->OnCollisionEnter(bySword);
    // 5 - 10 = -5: the hit subtracts without a floor, and the clamp of the next frame brings it to
    // 0.
    EXPECT_EQ(stats->CurHealth, -5);
    w.Step();
    EXPECT_EQ(stats->CurHealth, 0);

    stats->AttackStats = false;
    stats->CurHealth = 50;
    stats->OnCollisionEnter(bySword);
    EXPECT_EQ(stats->CurHealth, 50) << "without AttackStats swords do nothing";
}

TEST_F(Props, DestroyAfterRemovesItsObjectOnTime) {
    struct Case {
        float destroyTime;
        int aliveAfter;  // frames of 1/60 s after which the object still stands
        int goneAfter;   // and after which it is gone
    };
    // At 60 frames a second, 0.5 s is 30 frames and 5 s is 300. The checks leave one frame on each
    // side, since adding up 1/60 may land just before or after the limit. With 0 the object goes
    // in its first frame.
    for (const Case& c : {Case{0.f, 0, 1}, Case{0.5f, 29, 31}, Case{5.f, 299, 301}}) {
        Object& o = w.CreateObject("temporary");
        o.AddComponent<destroyAfter>()->destroyTime = c.destroyTime;
        // Turns false once the object is destroyed, so it can be asked safely where a plain
        // pointer would dangle.
        Ref<Object> ref(&o);
        w.RunFrames(c.aliveAfter);
        EXPECT_TRUE(ref) << c.destroyTime;
        // Runs only the remaining frames, for example 31 - 29 = 2, as the world's time keeps
        // going.
        w.RunFrames(c.goneAfter - c.aliveAfter);
        EXPECT_FALSE(ref) << c.destroyTime;
    }
}

TEST_F(Props, BalloonsTurnAboutTheirOwnAxisAtStartAndStayOnTheSwitch) {
    Object& left = w.CreateObject("balloon");
    left.SetTag("baloen");
    Object& right = w.CreateObject("balloon2");
    right.SetTag("baloen2");
    right.transform().SetEulerAngles({90.f, 0.f, 0.f});  // lying down: its own y is not the world's
    Object& other = w.CreateObject("kite");
    auto* props = w.CreateObject("props").AddComponent<balonrotat>();
    w.Step();
    ASSERT_TRUE(props->started());

    Quaternion expectedLeft = Quat::Euler(0.f, 20.f, 0.f);
    // The turn is multiplied on the right, which applies it about the balloon's own y axis. The
    // other order would turn it about the world's and give a different pose for this tilted one.
    Quaternion expectedRight = Quat::Euler(90.f, 0.f, 0.f) * Quat::Euler(0.f, -20.f, 0.f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows a difference of about half a degree.
    auto near = [](Quaternion a, Quaternion b) { return std::abs(glm::dot(a, b)) > 0.99999f; };
    EXPECT_TRUE(near(left.transform().rotation(), expectedLeft));
    EXPECT_TRUE(near(right.transform().rotation(), expectedRight));
    EXPECT_TRUE(near(other.transform().rotation(), Quaternion(1.f, 0.f, 0.f, 0.f)));

    auto* off = w.CreateObject("switch").AddComponent<balonrotatoff>();
    // The message has to be handled, yet both balloons keep the pose they were given at the start.
    EXPECT_TRUE(w.SendMessage(off->object(), "balonofff"));
    EXPECT_TRUE(near(left.transform().rotation(), expectedLeft));
    EXPECT_TRUE(near(right.transform().rotation(), expectedRight));
}

TEST_F(Props, PanelSwitchesByTheirBoundNames) {
    Object& gameplay = w.CreateObject("gameplay");
    gameplay.SetActive(false);
    Object& control = w.CreateObject("control");
    Object& galagen = w.CreateObject("galagen");
    galagen.SetActive(false);
    Object& far = w.CreateObject("far");
    far.SetActive(false);
    Object& panel = w.CreateObject("panel");
    auto* start = panel.AddComponent<startcontrol>();
    start->gameplay = &gameplay;
    start->gameplaycontrol = &control;
    auto* gala = panel.AddComponent<galagendar>();
    gala->galagen = &galagen;
    gala->far = &far;

    // Despite its name, this switches gameplay on and the control object off.
    EXPECT_TRUE(w.SendMessage(panel, "gameplayfalse"));
    EXPECT_TRUE(gameplay.activeSelf());
    EXPECT_FALSE(control.activeSelf());
    EXPECT_TRUE(w.SendMessage(panel, "gala"));
    EXPECT_TRUE(galagen.activeSelf());
    // The two messages are independent: gala leaves far alone, and faar switches it on afterwards.
    EXPECT_FALSE(far.activeSelf());
    EXPECT_TRUE(w.SendMessage(panel, "faar"));
    EXPECT_TRUE(far.activeSelf());
}

}  // namespace
}  // namespace rq::test
