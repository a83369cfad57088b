// The order in which walks over a hierarchy reach objects (activation, deactivation, finding
// in children, copying, destroying), and that no depth or width of hierarchy overflows the
// call stack or costs the square of its size.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/engine/World.h"

using namespace rq;

namespace {

// Every hook of every Noter lands here as "object.Hook"; copies made by Instantiate write too.
std::vector<std::string>* journal = nullptr;

// Writes its journal line before running the optional callback, so an object's own line precedes
// whatever the callback sets off: when a1's OnEnable switches a2 on, "a1.OnEnable" stands ahead of
// "a2.Awake".
class Noter : public Behaviour {
public:
    std::function<void(Noter&)> onAwake, onEnable;
    void Note(const char* hook) {
        if (journal) journal->push_back(object().name() + "." + hook);
    }

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// r ─ a ─ a1
//   │   └ a2 (inactive itself) ─ a2x
//   └ b ─ b1
// Built with the root switched off; every object has a Noter, `a` has two.
struct Tree {
    World& w;
    // Names are unique within the tree, so they serve as keys both for finding a parent in Add and
    // for the tests.
    std::map<std::string, Object*> at;
    explicit Tree(World& world) : w(world) {
        // Activation is held back while the objects are built. By the time it resumes r is already
        // off, so no hook has written anything, which the check for empty lines before each case
        // relies on.
        w.SuspendActivation();
        Add("r", nullptr).SetActive(false);
        // This second Noter is why each hook of a appears twice in the expected lists. First("a")
        // gives the one that Add attached, whose Awake runs ahead of the other's.
        Add("a", "r").AddComponent<Noter>();
        Add("a1", "a");
        Add("a2", "a").SetActive(false);
        Add("a2x", "a2");
        Add("b", "r");
        Add("b1", "b");
        w.ResumeActivation();
    }
    Object& Add(const std::string& name, const char* parent) {
        // A parent has to be added before its children: at() throws for a name that is not stored
        // yet.
        Object& o = w.CreateObject(name, parent ? &at.at(parent)->transform() : nullptr);
        o.AddComponent<Noter>();
        at[name] = &o;
        return o;
    }
    Noter& First(const std::string& name) { return *at.at(name)->GetComponent<Noter>(); }
};

std::vector<std::string> Names(const std::vector<Noter*>& noters) {
    std::vector<std::string> out;
    for (Noter* n : noters) out.push_back(n->object().name());
    return out;
}

// Keeps its own stack and pushes children in reverse, so the first child is popped next. For r it
// pushes b and then a; a comes off first and its whole subtree is listed before b.
std::vector<std::string> PreOrder(const Object& root) {
    std::vector<std::string> out;
    std::vector<const Transform*> todo{&root.transform()};
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        out.push_back(t->object().name());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) todo.push_back(*it);
    }
    return out;
}

class Marker : public Component {};

// Lets a test look at and change the hierarchy in the middle of a teardown, from inside OnDestroy.
class Hook : public Behaviour {
public:
    std::function<void()> onDestroy;

protected:
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

using Lines = std::vector<std::string>;

class HierarchyWalk : public ::testing::Test {
protected:
    void SetUp() override { journal = &lines; }
    void TearDown() override {
        world.reset();  // its teardown still writes
        journal = nullptr;
    }
    Lines lines;
    std::unique_ptr<World> world = std::make_unique<World>();
};

}  // namespace

TEST_F(HierarchyWalk, ActivationAndDeactivationGoDepthFirstInChildOrder) {
    struct Case {
        const char* what;
        // Runs after the tree is built and before r is switched on, so the callbacks are in place
        // for the first Awake.
        std::function<void(Tree&)> arrange;
        Lines activated;
    };
    const Case cases[] = {
        {"plain",
         [](Tree&) {},
         {"r.Awake", "r.OnEnable", "a.Awake", "a.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable",
          "b.Awake", "b.OnEnable", "b1.Awake", "b1.OnEnable"}},
        {"an Awake that switches its own object off stops its children, not its siblings",
         [](Tree& t) { t.First("a").onAwake = [](Noter& n) { n.object().SetActive(false); }; },
         {"r.Awake", "r.OnEnable", "a.Awake", "b.Awake", "b.OnEnable", "b1.Awake", "b1.OnEnable"}},
        {"an OnEnable that switches a sibling on activates it there, once",
         [](Tree& t) { t.First("a1").onEnable = [&t](Noter&) { t.at.at("a2")->SetActive(true); }; },
         {"r.Awake", "r.OnEnable", "a.Awake", "a.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable",
          "a2.Awake", "a2.OnEnable", "a2x.Awake", "a2x.OnEnable", "b.Awake", "b.OnEnable", "b1.Awake", "b1.OnEnable"}},
    };
    for (const Case& c : cases) {
        // Replacing the world tears the previous one down, and its Noters write OnDisable and
        // OnDestroy lines. Clearing the journal therefore has to come after this line, not before
        // it.
        world = std::make_unique<World>();
        lines.clear();
        Tree t(*world);
        c.arrange(t);
        ASSERT_TRUE(lines.empty()) << c.what;
        t.at.at("r")->SetActive(true);
        EXPECT_EQ(lines, c.activated) << c.what;
    }

    lines.clear();
    world = std::make_unique<World>();
    Tree t(*world);
    t.at.at("r")->SetActive(true);
    // With a2 on as well, a2 and a2x belong to the active tree and must show up in the OnDisable
    // order.
    t.at.at("a2")->SetActive(true);
    // Drops the lines of the old world's teardown and of both activations, leaving the
    // deactivation alone to be compared.
    lines.clear();
    t.at.at("r")->SetActive(false);
    EXPECT_EQ(lines, (Lines{"r.OnDisable", "a.OnDisable", "a.OnDisable", "a1.OnDisable", "a2.OnDisable",
                            "a2x.OnDisable", "b.OnDisable", "b1.OnDisable"}));
}

TEST_F(HierarchyWalk, FindingInChildrenGoesDepthFirstAndStopsAtTheFirst) {
    Tree t(*world);
    Object& r = *t.at.at("r");
    // The list holds components, not objects, so a is named twice.
    EXPECT_EQ(Names(r.GetComponentsInChildren<Noter>(true)), (Lines{"r", "a", "a", "a1", "a2", "a2x", "b", "b1"}));
    EXPECT_TRUE(r.GetComponentsInChildren<Noter>(false).empty()) << "the root is off";
    r.SetActive(true);
    // a2x is missing although its own flag is on, because a2 above it is off.
    EXPECT_EQ(Names(r.GetComponentsInChildren<Noter>()), (Lines{"r", "a", "a", "a1", "b", "b1"}));
    auto* deep = t.at.at("a2x")->AddComponent<Marker>();
    auto* wide = t.at.at("b1")->AddComponent<Marker>();
    // Both Markers are candidates here, and depth first decides: the walk finishes everything
    // under a, including a2x, before it enters b. A walk level by level would meet b1 first, since
    // it lies one level higher than a2x.
    EXPECT_EQ(r.GetComponentInChildren<Marker>(true), deep);
    EXPECT_EQ(r.GetComponentInChildren<Marker>(), wide) << "a2 is off";
    // The Marker on b1 is active but lies outside the subtree of a, and the one on a2x is hidden
    // by a2, so nothing is left to find.
    EXPECT_EQ(t.at.at("a")->GetComponentInChildren<Marker>(), nullptr);
}

TEST_F(HierarchyWalk, CopiesKeepTheTreeAndWakeInItsOrder) {
    Tree t(*world);
    t.at.at("r")->SetActive(true);
    lines.clear();
    Object* copy = world->Instantiate(*t.at.at("r"), Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    ASSERT_NE(copy, nullptr);
    // Only the root of the copy has its name changed; the objects below keep theirs.
    EXPECT_EQ(PreOrder(*copy), (Lines{"r(Clone)", "a", "a1", "a2", "a2x", "b", "b1"}));
    // Named a copy only once built and awoken.
    EXPECT_EQ(lines, (Lines{"r.Awake", "a.Awake", "a.Awake", "a1.Awake", "b.Awake", "b1.Awake", "r.OnEnable",
                            "a.OnEnable", "a.OnEnable", "a1.OnEnable", "b.OnEnable", "b1.OnEnable"}));
}

TEST_F(HierarchyWalk, DestroyingGoesChildrenFirstAndOnlyTheAwokenHearOfIt) {
    Tree t(*world);
    t.at.at("r")->SetActive(true);
    lines.clear();
    world->Destroy(t.at.at("r"));
    world->Step();
    // Children go before their parent, and within one object all OnDisable calls come before the
    // first OnDestroy, as the two Noters of a show. a2 and a2x never awoke, so they write nothing,
    // yet the count of zero shows that they are gone as well.
    EXPECT_EQ(lines,
              (Lines{"a1.OnDisable", "a1.OnDestroy", "a.OnDisable", "a.OnDisable", "a.OnDestroy", "a.OnDestroy",
                     "b1.OnDisable", "b1.OnDestroy", "b.OnDisable", "b.OnDestroy", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(world->ObjectCount(), 0u);
}

// Built link by link from the top, the way a game would: every walk over it keeps a stack of
// its own, so nothing may take a call per level.
constexpr size_t kChainDepth = 100'000;

// Returns the objects in order of depth: chain[0] is the top and chain[i] is the child of chain[i
// - 1]. Only the last one carries a Noter, so the journal stays a few lines long whatever the
// depth.
std::vector<Object*> BuildChain(World& world) {
    std::vector<Object*> chain;
    for (size_t i = 0; i < kChainDepth; ++i) {
        chain.push_back(&world.CreateObject(i == 0 ? "top" : "link"));
        if (i > 0) chain[i]->transform().SetParent(&chain[i - 1]->transform(), false);
    }
    chain.back()->SetName("bottom");
    chain.back()->AddComponent<Noter>();
    return chain;
}

TEST_F(HierarchyWalk, AChainFarDeeperThanTheCallStackLivesAndGoes) {
    std::vector<Object*> chain = BuildChain(*world);
    Object& top = *chain.front();
    Object& bottom = *chain.back();
    // The only offset sits next to the top, so the bottom gets its height of 2 through nearly the
    // whole chain. No parent adds anything to x, which is why a world x of 1 set on the bottom
    // further down reads back as a local x of 1.
    chain[1]->transform().SetLocalPosition(Vector3(0.f, 2.f, 0.f));
    EXPECT_EQ(bottom.transform().root(), &top.transform());
    EXPECT_FLOAT_EQ(bottom.transform().position().y, 2.f);
    bottom.transform().SetPosition(Vector3(1.f, 2.f, 3.f));
    EXPECT_FLOAT_EQ(bottom.transform().localPosition().x, 1.f);
    top.transform().SetParent(&bottom.transform());  // a loop: refused
    EXPECT_EQ(top.transform().parent(), nullptr);

    lines.clear();
    top.SetActive(false);
    EXPECT_FALSE(bottom.activeInHierarchy());
    top.SetActive(true);
    EXPECT_TRUE(bottom.activeInHierarchy());
    EXPECT_EQ(lines, (Lines{"bottom.OnDisable", "bottom.OnEnable"}));
    // Each object has one Transform, so this count tells whether the walk reached every link.
    EXPECT_EQ(top.GetComponentsInChildren<Transform>().size(), kChainDepth);
    EXPECT_EQ(top.GetComponentInChildren<Noter>(), bottom.GetComponent<Noter>());

    lines.clear();
    world->Destroy(&top);
    world->Step();
    EXPECT_EQ(world->ObjectCount(), 0u);
    EXPECT_EQ(lines, (Lines{"bottom.OnDisable", "bottom.OnDestroy"}));
}

TEST_F(HierarchyWalk, AChainFarDeeperThanTheCallStackIsCopiedWhole) {
    std::vector<Object*> chain = BuildChain(*world);
    lines.clear();
    Object* copy = world->Instantiate(*chain.front(), Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(lines, (Lines{"bottom.Awake", "bottom.OnEnable"}));
    EXPECT_EQ(world->ObjectCount(), 2 * kChainDepth);
    // Follows the single child downwards. The depth starts at 1 for the copy's top and grows by
    // one per step, so it counts objects, not links between them.
    const Transform* end = &copy->transform();
    size_t depth = 1;
    for (; end->childCount() == 1; ++depth) end = end->GetChild(0);
    EXPECT_EQ(depth, kChainDepth);
    EXPECT_EQ(end->object().name(), "bottom");
    EXPECT_TRUE(end->object().activeInHierarchy());
    // Only the copy may go: the count falls from 200,000 back to 100,000.
    world->Destroy(copy);
    world->Step();
    EXPECT_EQ(world->ObjectCount(), kChainDepth);
}

TEST_F(HierarchyWalk, ChildrenOfADyingParentStaySafeToLookAt) {
    // Siblings go one after the other; whatever a callback finds of the others is still there
    // to read, and a child moved out meanwhile leaves nothing dangling in its new parent.
    Object& parent = world->CreateObject("parent");
    Object& elsewhere = world->CreateObject("elsewhere");
    std::vector<Ref<Object>> kids;
    for (const char* name : {"k0", "k1", "k2"}) {
        Object& kid = world->CreateObject(name, &parent.transform());
        kid.AddComponent<Noter>();
        kids.emplace_back(&kid);
    }
    Lines seenByK1;
    // Runs while k1 is being destroyed and k2 is still waiting its turn: it first records what can
    // be found under the parent, then moves k2 away.
    kids[1]->AddComponent<Hook>()->onDestroy = [&] {
        for (Noter* n : parent.GetComponentsInChildren<Noter>(true)) seenByK1.push_back(n->object().name());
        kids[2]->transform().SetParent(&elsewhere.transform());
    };
    // No child count can be -1, so a callback that never ran fails the check for 0.
    int parentSaw = -1;
    parent.AddComponent<Hook>()->onDestroy = [&] { parentSaw = parent.transform().childCount(); };
    world->Destroy(&parent);
    world->Step();
    EXPECT_NE(std::find(seenByK1.begin(), seenByK1.end(), "k2"), seenByK1.end());
    EXPECT_EQ(parentSaw, 0) << "a dying parent's own callbacks find its children gone";
    // k2 was already bound to go when the parent was destroyed, so moving it does not rescue it.
    // Only elsewhere is left, hence the count of 1.
    EXPECT_EQ(elsewhere.transform().childCount(), 0) << "k2 went with its first parent";
    EXPECT_EQ(world->ObjectCount(), 1u);
}
