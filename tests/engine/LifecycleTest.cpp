#include <gtest/gtest.h>

#include "platform/engine/World.h"

using namespace rq;

namespace {

// Records every hook into a shared journal as "name.Hook".
struct Journal {
    std::vector<std::string> lines;
    bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    int IndexOf(const std::string& s) const {
        auto it = std::find(lines.begin(), lines.end(), s);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

class Recorder : public Behaviour {
public:
    Journal* journal = nullptr;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    void Note(const char* hook) { journal->lines.push_back(object().name() + "." + hook); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

Recorder* AddRecorder(World& w, Journal& j, const std::string& name, Transform* parent = nullptr) {
    w.SuspendActivation();  // fill the journal pointer before Awake
    Object& o = w.CreateObject(name, parent);
    auto* r = o.AddComponent<Recorder>();
    r->journal = &j;
    w.ResumeActivation();
    return r;
}

}  // namespace

TEST(Lifecycle, HooksRunInFrameOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    AddRecorder(w, j, "a");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    j.lines.clear();
    // 1/60 s frames against 0.02 s fixed steps: the first frame has no fixed step.
    w.Step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    j.lines.clear();
    w.Step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Recorder* a = AddRecorder(w, j, "a");
    bool made = false;
    a->onUpdate = [&](Recorder&) {
        if (!made) AddRecorder(w, j, "b");
        made = true;
    };
    w.Step();
    EXPECT_TRUE(j.Has("b.Awake"));
    EXPECT_FALSE(j.Has("b.Start"));
    EXPECT_FALSE(j.Has("b.Update"));
    j.lines.clear();
    w.Step();
    EXPECT_LT(j.IndexOf("b.Start"), j.IndexOf("b.Update"));
    EXPECT_GE(j.IndexOf("b.Start"), 0);
}

TEST(Lifecycle, DisabledBehaviourNeitherStartsNorUpdatesUntilEnabled) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.SuspendActivation();
    Object& o = w.CreateObject("a");
    auto* r = o.AddComponent<Recorder>();
    r->journal = &j;
    r->SetEnabled(false);
    w.ResumeActivation();
    w.RunFrames(3);
    EXPECT_TRUE(j.Has("a.Awake"));  // Awake runs for disabled behaviours of active objects
    EXPECT_FALSE(j.Has("a.OnEnable"));
    EXPECT_FALSE(j.Has("a.Start"));
    EXPECT_FALSE(j.Has("a.Update"));
    r->SetEnabled(true);
    w.Step();
    EXPECT_LT(j.IndexOf("a.OnEnable"), j.IndexOf("a.Start"));
    EXPECT_LT(j.IndexOf("a.Start"), j.IndexOf("a.Update"));
}

TEST(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.SuspendActivation();
    Object& parent = w.CreateObject("p");
    parent.SetActive(false);
    Object& child = w.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>()->journal = &j;
    w.ResumeActivation();
    w.Step();
    EXPECT_TRUE(j.lines.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(j.lines.back(), "c.OnDisable");
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsTurnNull) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Recorder* a = AddRecorder(w, j, "a");
    Recorder* b = AddRecorder(w, j, "b");
    Ref<Object> refB(&b->object());
    Ref<Recorder> refRecorder(b);
    w.Step();
    a->onUpdate = [&](Recorder&) {
        w.Destroy(refB.get());
        EXPECT_TRUE(refB);  // still there for the rest of the frame
    };
    j.lines.clear();
    w.Step();
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refRecorder);
    EXPECT_LT(j.IndexOf("b.OnDisable"), j.IndexOf("b.OnDestroy"));
    EXPECT_GT(j.IndexOf("b.OnDisable"), j.IndexOf("a.LateUpdate"));
    EXPECT_EQ(w.ObjectCount(), 1u);
}

TEST(Lifecycle, DestroyingParentDestroysChildren) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Recorder* p = AddRecorder(w, j, "p");
    Recorder* c = AddRecorder(w, j, "c", &p->transform());
    Ref<Recorder> child(c);
    w.Destroy(&p->object());
    w.Step();
    EXPECT_FALSE(child);
    EXPECT_TRUE(j.Has("c.OnDestroy"));
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(Lifecycle, TimeScaleZeroStopsFixedSteps) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    AddRecorder(w, j, "a");
    w.time().timeScale = 0.f;
    w.RunFrames(30);
    EXPECT_FALSE(j.Has("a.FixedUpdate"));
    EXPECT_TRUE(j.Has("a.Update"));
    EXPECT_DOUBLE_EQ(w.time().time, 0.0);
    w.time().timeScale = 1.f;
    w.RunFrames(60);  // one second: 50 fixed steps of 0.02 s
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "a.FixedUpdate"), 50);
}
