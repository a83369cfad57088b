/*
 * Checks the way from scene JSON to live objects and back: loading fields, refusing bad input with
 * its place named, copying objects, changing scenes, and reading, writing and dumping fields.
 * Scene texts are written to a temporary folder, loaded into a World and inspected through the
 * Probe components they create. Probe has to be registered before a scene that names it is loaded,
 * since an unknown type fails the load. The scene manager tests make a World of their own over the
 * temporary folder, read a build list first, and then call Step to let pending loads take effect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/EventBinding.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

using namespace rq;
namespace fs = std::filesystem;

namespace {

// A plain record and not a component: it describes its fields through RecordInfo and is loaded as
// an item of Probe's parts, without being registered by itself.
struct Part {
    std::string title;
    int price = 0;
    static void Reflect(RecordInfo<Part>& r) { r.Field("title", &Part::title).Field("price", &Part::price); }
};

// Carries the kinds of field a scene file can fill, together with operations of zero, one and two
// arguments for event bindings to call.
class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 0.f;
    bool on = false;
    std::string label;
    Vector3 offset{0.f};
    Color tint;
    Ref<Object> target;
    Ref<Probe> peer;
    std::vector<int> numbers;
    std::vector<Part> parts;
    EventBinding onHit;
    // Not listed in Reflect, like said and awakeCount. The tests read these three as evidence of
    // which calls ran.
    int hits = 0;
    std::string said;
    // Counts the Awakes of this one component. A copy of Alpha is expected to show 1, not 2,
    // although its source has already counted one.
    int awakeCount = 0;

    void Hit() { ++hits; }
    // Adds to the same field a scene can set, so the result depends on the loaded value: b sets no
    // count, and an Add of 5 gives 5.
    void Add(int n) { count += n; }
    void Say(std::string s) { said = std::move(s); }
    void SayTimes(std::string s, int n) {
        // Starting from empty makes the result depend on this call alone: "ab" three times gives
        // "ababab", and a later "x" twice gives "xx". A count of zero or less leaves it empty.
        said.clear();
        for (int i = 0; i < n; ++i) said += s;
    }
    void Fire() { onHit.Invoke(world()); }

    static void Reflect(TypeInfo<Probe>& t) {
        // The names given here are the keys a scene file must use for fields and the names its
        // bindings must use for operations. Changing one breaks every file that mentions it, as
        // unknown names are refused.
        t.Base<Behaviour>()
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("on", &Probe::on)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer)
            .Field("numbers", &Probe::numbers)
            .Field("parts", &Probe::parts)
            .Field("onHit", &Probe::onHit)
            .Operation("Hit", &Probe::Hit)
            .Operation("Add", &Probe::Add)
            .Operation("Say", &Probe::Say)
            .Operation("SayTimes", &Probe::SayTimes);
    }

protected:
    void Awake() override { ++awakeCount; }
};

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        WorldOptions o;
        // Prefab paths are resolved against this folder of test data, while the scenes themselves
        // are written to the temporary folder and loaded by their full path.
        o.contentDir = RQ_TEST_DATA;
        world = std::make_unique<World>(std::move(o));
        world->types().Register<Probe>("Probe");
        dir = fs::temp_directory_path() / ("rq_scenes_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    std::unique_ptr<World> world;
    fs::path dir;
};

// Alpha refers to b before b is declared, so references can only be resolved once all objects are
// known. Three of the four bindings leave out the component, so the operation has to be found from
// the target alone. The override reaches into the prefab by the id of an object inside it.
const char* kGoodScene = R"({
  "name": "Good",
  "objects": [
    {"id": "a", "name": "Alpha", "tag": "Player", "position": [1, 2, 3],
     "components": [{"type": "Probe", "fields": {
        "count": 2, "speed": 1.5, "on": true, "label": "hi", "offset": [1, 0, 0], "tint": "#FF000080",
        "target": {"ref": "b"}, "peer": {"ref": "b", "component": "Probe"}, "numbers": [1, 2, 3],
        "parts": [{"title": "Kapot", "price": 100}, {"title": "Nakley", "price": 25}],
        "onHit": [{"target": "b", "component": "Probe", "operation": "Add", "argument": 5},
                  {"target": "b", "operation": "Say", "argument": "boom"},
                  {"target": "b", "operation": "Hit"},
                  {"target": "a", "operation": "SayTimes", "argument": "ab", "argument2": 3}]}}]},
    {"id": "b", "name": "Beta", "parent": "a", "active": true,
     "components": [{"type": "Probe", "enabled": false}]},
    {"id": "c", "prefab": "prefabs/crate.json", "position": [5, 0, 0],
     "overrides": [{"object": "lid", "component": "Probe", "fields": {"label": "open"}}]}
  ]
})";

}  // namespace

TEST_F(SceneFiles, LoadsEveryKindOfField) {
    std::string error;
    ASSERT_TRUE(LoadSceneFile(*world, Write("good.json", kGoodScene), error)) << error;
    Object* a = world->Find("Alpha");
    ASSERT_NE(a, nullptr);
    auto* p = a->GetComponent<Probe>();
    EXPECT_EQ(p->count, 2);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->on);
    EXPECT_EQ(p->label, "hi");
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, which gives about 0.502.
    EXPECT_NEAR(p->tint.a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(p->target.get(), world->Find("Alpha/Beta"));
    ASSERT_TRUE(p->peer);
    EXPECT_FALSE(p->peer->enabled());
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->parts.size(), 2u);
    EXPECT_EQ(p->parts[1].title, "Nakley");
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));

    // Runs the four bindings of onHit. Three of them act on b: its count goes from 0 to 5, it is
    // told "boom", and it is hit once. The fourth calls SayTimes on Alpha itself. The Probe of b
    // is disabled, which does not keep operations from reaching it.
    p->Fire();
    EXPECT_EQ(p->peer->count, 5);
    EXPECT_EQ(p->said, "ababab");  // both arguments of a two-argument operation, in order
    // One argument for an operation of two is refused with false, just as a binding with too few
    // arguments is refused at load.
    EXPECT_FALSE(world->CallOperation(*p, "SayTimes", std::string("x")));
    EXPECT_TRUE(world->CallOperation(*p, "SayTimes", std::string("x"), 2));
    EXPECT_EQ(p->said, "xx");
    EXPECT_EQ(p->peer->said, "boom");
    EXPECT_EQ(p->peer->hits, 1);

    // The prefab instance: placed, its own refs inside it, overrides applied.
    Object* crate = world->FindWithTag("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().position(), Vector3(5, 0, 0));
    auto* lid = crate->transform().Find("Lid")->object().GetComponent<Probe>();
    EXPECT_EQ(lid->label, "open");
    // The reference must lead to the lid of this very instance.
    EXPECT_EQ(crate->GetComponent<Probe>()->peer.get(), lid);
    // The lid hangs under the crate, so placing the instance at x = 5 shows in the lid's world
    // position too.
    EXPECT_EQ(lid->transform().position(), Vector3(5, 1, 0));
}

TEST_F(SceneFiles, StrictLoadingNamesFileObjectAndField) {
    // Each message is a fragment that the error must contain. Many include the object id and the
    // field, which pins the place reported as well as the reason.
    struct Case {
        const char* what;
        const char* objects;  // the "objects" list of a scene
        const char* message;
    } cases[] = {
        {"unknown type", R"([{"id": "x", "components": [{"type": "Nope"}]}])",
         "object 'x': unknown component type 'Nope'"},
        {"unknown field", R"([{"id": "x", "components": [{"type": "Probe", "fields": {"nope": 1}}]}])",
         "object 'x' field 'nope': unknown field of Probe"},
        {"wrong type", R"([{"id": "x", "components": [{"type": "Probe", "fields": {"count": "two"}}]}])",
         "object 'x' field 'Probe.count': expected an integer, got a text"},
        {"float for int", R"([{"id": "x", "components": [{"type": "Probe", "fields": {"count": 1.5}}]}])",
         "field 'Probe.count': expected an integer"},
        {"unknown ref", R"([{"id": "x", "components": [{"type": "Probe", "fields": {"target": {"ref": "ghost"}}}]}])",
         "object 'x' field 'Probe.target': unknown reference 'ghost'"},
        {"ref without component", R"([{"id": "x", "components": [{"type": "Probe", "fields": {"peer": {"ref": "y"}}}]},
             {"id": "y"}])",
         "object 'x' field 'Probe.peer': object 'y' has no matching component"},
        {"unknown operation",
         R"([{"id": "x", "components": [{"type": "Probe", "fields": {"onHit": [{"target": "x", "operation": "Jump"}]}}]}])",
         "object 'x' field 'Probe.onHit': binding 0: unknown operation 'Jump'"},
        {"bad argument",
         R"([{"id": "x", "components": [{"type": "Probe", "fields": {"onHit": [{"target": "x", "operation": "Add", "argument": "five"}]}}]}])",
         "binding 0: argument: expected an integer"},
        {"one argument for two",
         R"([{"id": "x", "components": [{"type": "Probe", "fields": {"onHit": [{"target": "x", "operation": "SayTimes", "argument": "a"}]}}]}])",
         "binding 0: operation 'SayTimes' takes two arguments"},
        {"second argument for one",
         R"([{"id": "x", "components": [{"type": "Probe", "fields": {"onHit": [{"target": "x", "operation": "Add", "argument": 1, "argument2": 2}]}}]}])",
         "binding 0: operation 'Add' takes no second argument"},
        {"duplicate id", R"([{"id": "x"}, {"id": "x"}])", "object 'x': duplicate id"},
        {"missing prefab", R"([{"id": "x", "prefab": "prefabs/none.json"}])",
         "object 'x' field 'prefab': missing prefab"},
        {"unknown parent", R"([{"id": "x", "parent": "nobody"}])",
         "object 'x' field 'parent': unknown reference 'nobody'"},
        {"prefab path escaping", R"([{"id": "x", "prefab": "../secret.json"}])", "leaves the content folder"},
        {"unknown object key", R"([{"id": "x", "colour": 1}])", "object 'x': unknown key 'colour'"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so the path to look for in the error stays the same.
        std::string file = Write("bad.json", std::string(R"({"name": "Bad", "objects": )") + c.objects + "}");
        std::string error;
        EXPECT_FALSE(LoadSceneFile(*world, file, error)) << c.what;
        EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(world->ObjectCount(), 0u) << c.what << ": nothing half-built stays";
    }
    std::string error;
    // The text stops inside an object, so parsing fails before there is any object or field to
    // name, and the error holds the file and the reason only.
    std::string file = Write("broken.json", R"({"name": "Broken", "objects": [ {"id": )");
    EXPECT_FALSE(LoadSceneFile(*world, file, error));
    EXPECT_NE(error.find(file + ": malformed JSON"), std::string::npos) << error;
}

TEST_F(SceneFiles, FailedLoadKeepsThePreviousScene) {
    std::string error;
    ASSERT_TRUE(LoadSceneFile(*world, Write("good.json", kGoodScene), error)) << error;
    size_t before = world->ObjectCount();
    auto* alpha = world->Find("Alpha")->GetComponent<Probe>();
    EXPECT_FALSE(LoadSceneFile(
        *world, Write("bad.json", R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})"), error));
    EXPECT_EQ(world->ObjectCount(), before);
    // An equal count could also come from a reload. The same pointer, and an Awake count still at
    // 1, show that the old scene was left alone.
    EXPECT_EQ(world->Find("Alpha")->GetComponent<Probe>(), alpha);
    EXPECT_EQ(alpha->awakeCount, 1);
}

TEST_F(SceneFiles, SceneLoadsApplyAtEndOfFrameAndKeepSurvivors) {
    // The position in this list is the build index: One is 0 and Two is 1.
    std::string build = Write(
        "build.json", R"({"scenes": [{"name": "One", "path": "one.json"}, {"name": "Two", "path": "two.json"}]})");
    WorldOptions o;
    o.contentDir = dir.string();
    World w(std::move(o));
    w.types().Register<Probe>("Probe");
    Write("one.json",
          R"({"name": "One", "objects": [{"id": "s", "name": "Service"}, {"id": "o", "name": "OnlyInOne"}]})");
    Write("two.json", R"({"name": "Two", "objects": [{"id": "t", "name": "OnlyInTwo"}]})");
    std::string error;
    ASSERT_TRUE(w.scenes().LoadBuildList(build, error)) << error;
    // LoadNow takes its scene as text, and "0" selects the first entry of the build list.
    ASSERT_TRUE(w.scenes().LoadNow("0", error)) << error;
    EXPECT_EQ(w.scenes().activeSceneName(), "One");
    // Takes Service out of the fate of its scene: it must still be there after the change to Two,
    // while OnlyInOne goes.
    w.DontDestroyOnLoad(w.Find("Service"));

    EXPECT_TRUE(w.scenes().LoadScene("Two"));
    EXPECT_NE(w.Find("OnlyInOne"), nullptr) << "applied at the end of the frame, not at once";
    w.Step();
    EXPECT_EQ(w.Find("OnlyInOne"), nullptr);
    EXPECT_NE(w.Find("OnlyInTwo"), nullptr);
    EXPECT_NE(w.Find("Service"), nullptr);
    EXPECT_EQ(w.scenes().activeSceneIndex(), 1);

    // Reads are left at the default setting here, so the frames can be counted: after the first
    // Step there is progress but no scene yet, and the second Step completes the load.
    auto handle = w.scenes().LoadSceneAsync(0);
    EXPECT_FALSE(handle->IsDone());
    w.Step();
    EXPECT_FALSE(handle->IsDone());
    EXPECT_GT(handle->progress, 0.f);
    w.Step();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(w.scenes().activeSceneName(), "One");

    // With two scenes listed, only 0 and 1 are valid. A wrong index is answered with false and a
    // line in the log.
    EXPECT_FALSE(w.scenes().LoadScene(9));
    EXPECT_TRUE(w.log().Contains("no scene with build index 9"));
}

// In play the frames go on while a load without blocking reads its file; the scene comes in
// once the read is done, all of it, and a file that cannot be read leaves the scene as it was.
TEST_F(SceneFiles, ALoadWithoutBlockingLetsFramesGoOnWhileItReads) {
    std::string build = Write("build.json", R"({"scenes": [{"name": "One", "path": "one.json"},
                                                           {"name": "Broken", "path": "broken.json"}]})");
    WorldOptions o;
    o.contentDir = dir.string();
    World w(std::move(o));
    Write("one.json", R"({"name": "One", "objects": [{"id": "o", "name": "OnlyInOne"}]})");
    Write("broken.json", R"({"name": "Broken", "objects": [)");
    std::string error;
    ASSERT_TRUE(w.scenes().LoadBuildList(build, error)) << error;
    // From here on the number of Steps a load needs depends on how fast the file is read, so the
    // loop below polls instead of counting frames.
    w.scenes().SetWaitForReads(false);
    // The broken scene goes first, so the good one also shows that a failed load does not block
    // the next.
    for (const char* name : {"Broken", "One"}) {
        auto handle = w.scenes().LoadSceneAsync(name);
        // The limit turns a load that never ends into a failed assertion. With a pause of at least
        // 1 ms per frame, that leaves the read about five seconds or more.
        for (int frame = 0; frame < 5000 && !handle->IsDone(); ++frame) {
            w.Step();
            EXPECT_GE(handle->progress, 0.f);
            if (!handle->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(handle->IsDone()) << name;
        // A load that failed counts as done too; only this flag tells the two outcomes apart.
        EXPECT_EQ(handle->failed, std::string(name) == "Broken") << name;
    }
    EXPECT_NE(w.Find("OnlyInOne"), nullptr);
    EXPECT_EQ(w.scenes().activeSceneName(), "One");
    EXPECT_TRUE(w.log().Contains("malformed JSON") || w.log().Contains("broken.json"));
}

// A name from game code (a button, saved progress) reaches build-list scenes only, never a file.
TEST_F(SceneFiles, GameCodeLoadsBuildListNamesOnly) {
    std::string build = Write("build.json", R"({"scenes": [{"name": "One", "path": "one.json"}]})");
    WorldOptions o;
    o.contentDir = dir.string();
    World w(std::move(o));
    std::string one = Write("one.json", R"({"name": "One", "objects": [{"id": "o", "name": "OnlyInOne"}]})");
    std::string stray = Write("stray.json", R"({"name": "Stray", "objects": [{"id": "s", "name": "Stray"}]})");
    std::string error;
    ASSERT_TRUE(w.scenes().LoadBuildList(build, error)) << error;
    // One is in the build list, yet neither its full path nor its file name is accepted, with or
    // without a step up: the list is searched by scene name and not by path.
    for (const std::string& name : {stray, one, std::string("one.json"), std::string("../one.json")}) {
        EXPECT_FALSE(w.scenes().LoadScene(name)) << name;
        // A refused request still returns a handle, already marked as failed before any Step.
        EXPECT_TRUE(w.scenes().LoadSceneAsync(name)->failed) << name;
    }
    // Loads take effect at the end of a frame, so a request queued in spite of the refusal would
    // show only after this Step.
    w.Step();
    EXPECT_EQ(w.Find("Stray"), nullptr);
    // The runner and start-up still take a scene file, and a restart loads that file again.
    ASSERT_TRUE(w.scenes().LoadNow(stray, error)) << error;
    // Stray is not in the build list, so the restart has to go by the file it was loaded from;
    // asking for it by name would be refused.
    EXPECT_TRUE(w.scenes().ReloadActiveScene());
    w.Step();
    EXPECT_NE(w.Find("Stray"), nullptr);
}

TEST_F(SceneFiles, InstantiateCopiesAndPrefabs) {
    std::string error;
    ASSERT_TRUE(LoadSceneFile(*world, Write("good.json", kGoodScene), error)) << error;
    Object* a = world->Find("Alpha");
    Object* beta = world->Find("Alpha/Beta");
    // The given position replaces that of the source, so the copy stands at (0, 10, 0) and not at
    // Alpha's (1, 2, 3).
    Object* copy = world->Instantiate(*a, {0, 10, 0}, Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Alpha(Clone)");
    auto* p = copy->GetComponent<Probe>();
    // Reached from the copy by index, since the path "Alpha/Beta" leads to the source tree; the
    // root of the copy is named "Alpha(Clone)".
    Object* copiedBeta = &copy->transform().GetChild(0)->object();
    EXPECT_NE(copiedBeta, beta);
    EXPECT_EQ(p->target.get(), copiedBeta) << "refs inside the copied tree point into the copy";
    EXPECT_EQ(p->parts.size(), 2u);
    EXPECT_EQ(copy->transform().position(), Vector3(0, 10, 0));
    EXPECT_EQ(p->awakeCount, 1);

    Object* crate = world->InstantiatePrefab("prefabs/crate.json", {1, 1, 1}, Quat::Euler(0, 90, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetComponent<Probe>()->count, 3);
    // In play a missing prefab gives null and a line in the log, whereas in a scene file it fails
    // the whole load.
    EXPECT_EQ(world->InstantiatePrefab("prefabs/none.json", {}, Quat::Identity()), nullptr);
    EXPECT_TRUE(world->log().Contains("missing prefab 'prefabs/none.json'"));
}

TEST_F(SceneFiles, DumpAndFieldAccess) {
    std::string error;
    ASSERT_TRUE(LoadSceneFile(*world, Write("good.json", kGoodScene), error)) << error;
    auto* p = world->Find("Alpha")->GetComponent<Probe>();
    Json v;
    ASSERT_TRUE(ReadField(*p, "count", v, error));
    EXPECT_EQ(v, 2);
    ASSERT_TRUE(WriteField(*p, "label", "changed", error)) << error;
    EXPECT_EQ(p->label, "changed");
    // Writing checks types as strictly as loading does: a text is refused for an int field.
    EXPECT_FALSE(WriteField(*p, "count", "x", error));
    EXPECT_FALSE(ReadField(*p, "nope", v, error));
    Json dump = DumpWorld(*world);
    ASSERT_TRUE(dump["objects"].is_array());
    // The dump shows live values, so it has the text written above and not the "hi" of the file.
    // Objects come in scene order: Alpha is at 0 and Beta at 1.
    EXPECT_EQ(dump["objects"][0]["components"][0]["fields"]["label"], "changed");
    // A parent is given by its id from the scene file, not by its name.
    EXPECT_EQ(dump["objects"][1]["parent"], "a");
}

#include "platform/engine/components/Renderers.h"

TEST_F(SceneFiles, CopiesKeepAssetsMadeAtRunTime) {
    Object& o = world->CreateObject("painted");
    auto* r = o.AddComponent<MeshRenderer>();
    // This material is made in code and has no file behind it, so a copy that carried assets over
    // by path alone would lose it.
    r->SetSharedMaterial(std::make_shared<Material>());
    r->material()->SetColor("_Color", Color::Red());  // the renderer's own copy, made at run time
    Object* copy = world->Instantiate(o, {}, Quat::Identity());
    // The message is evaluated only when the assertion fails, so reading the last log line does
    // not require a log entry when the copy succeeds.
    ASSERT_NE(copy, nullptr) << world->log().lines().back().text;
    auto* copied = copy->GetComponent<MeshRenderer>();
    ASSERT_TRUE(copied->sharedMaterial());
    // The colour was set through material() on the source, so finding it here shows that the copy
    // received the renderer's own material and not the blank one assigned first.
    EXPECT_EQ(copied->sharedMaterial()->GetColor("_Color"), Color::Red());
}
