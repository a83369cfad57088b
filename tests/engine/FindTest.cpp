/*
 * Exercises object lookup in a World: by tag, by name or slash path, by component type and through
 * InstanceAccessor, plus the bounds of the world's random numbers. Each test builds its own World,
 * changes its objects and compares the pointers a lookup returns with those it made, so that both
 * the filter for active objects and the order of results are pinned.
 */
#include <gtest/gtest.h>

#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/World.h"

using namespace rq;

namespace {
class Marker : public Behaviour {};
}  // namespace

TEST(Find, ByTagSeesOnlyObjectsActiveInTheHierarchyInSceneOrder) {
    World w;
    Object& a = w.CreateObject("a");
    Object& hiddenParent = w.CreateObject("hp");
    Object& b = w.CreateObject("b", &hiddenParent.transform());
    Object& c = w.CreateObject("c");
    for (Object* o : {&a, &b, &c}) o->SetTag("Coin");
    // This leaves b's own flag on, yet b drops out of both tag lookups, because activity counts
    // through the chain of parents.
    hiddenParent.SetActive(false);
    EXPECT_EQ(w.FindWithTag("Coin"), &a);
    EXPECT_EQ(w.FindGameObjectsWithTag("Coin"), (std::vector<Object*>{&a, &c}));
    a.SetActive(false);
    EXPECT_EQ(w.FindWithTag("Coin"), &c);
    hiddenParent.SetActive(true);
    EXPECT_EQ(w.FindGameObjectsWithTag("Coin"), (std::vector<Object*>{&b, &c}));
    // Retagging keeps scene order.
    a.SetActive(true);
    // a leaves the tag and rejoins last; an index that only appended would now give b, c, a.
    a.SetTag("Other");
    a.SetTag("Coin");
    EXPECT_EQ(w.FindGameObjectsWithTag("Coin"), (std::vector<Object*>{&a, &b, &c}));
    EXPECT_EQ(w.FindWithTag("Nothing"), nullptr);
}

TEST(Find, ByNameAndPathAndByType) {
    World w;
    Object& root = w.CreateObject("Canvas");
    Object& panel = w.CreateObject("Panel", &root.transform());
    Object& label = w.CreateObject("Label", &panel.transform());
    label.AddComponent<Marker>();
    EXPECT_EQ(w.Find("Label"), &label);
    EXPECT_EQ(w.Find("Canvas/Panel/Label"), &label);
    EXPECT_EQ(w.Find("Panel/Label"), nullptr);  // a path starts at a root object
    EXPECT_EQ(w.FindObjectOfType<Marker>(), label.GetComponent<Marker>());
    panel.SetActive(false);
    EXPECT_EQ(w.Find("Label"), nullptr);
    EXPECT_EQ(w.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Marker>(true), nullptr);
}

TEST(Find, InstanceAccessorRefindsAfterItsComponentIsDestroyed) {
    World w;
    Marker* first = w.CreateObject("one").AddComponent<Marker>();
    Marker* second = w.CreateObject("two").AddComponent<Marker>();
    EXPECT_EQ(InstanceAccessor<Marker>::Get(w), first);
    // Cached: hiding the first does not move the accessor while it still exists.
    first->object().SetActive(false);
    EXPECT_EQ(InstanceAccessor<Marker>::Get(w), first);
    // The accessor is asked again only after Step, which is where the destruction takes effect.
    w.Destroy(&first->object());
    w.Step();
    EXPECT_EQ(InstanceAccessor<Marker>::Get(w), second);
    // Worlds do not share instances.
    World other;
    EXPECT_EQ(InstanceAccessor<Marker>::Get(other), nullptr);
}

TEST(Find, RandomRangesHitTheirEnds) {
    World w;
    bool sawLow = false, sawHigh = false;
    // Missing one given value out of three in 2000 draws has a chance of (2/3)^2000, so both flags
    // are as good as certain.
    for (int i = 0; i < 2000; ++i) {
        int v = w.random().Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = w.random().Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty int range yields its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(w.random().Range(5, 5), 5);
    Random a(7), b(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000)) << "the same seed gives the same run";
}
