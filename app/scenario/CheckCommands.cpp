// expect ... and print ...: reading the state of the world back.

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/scenario/BuiltinCommands.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/scene/AssetDecode.h"

namespace rq {

namespace {

// A value read from the world, or why it could not be read (which fails the line).
struct Reading {
    // Not explicit, so the readers can return a bare value in braces. An empty error is what marks
    // a reading as good: a null value with no error is a real result, such as a material's empty
    // texture slot.
    Reading(Json v = nullptr, std::string e = {}) : value(std::move(v)), error(std::move(e)) {}
    Json value;
    std::string error;
};

Reading Fail(std::string e) { return Reading{nullptr, std::move(e)}; }

// Saved values compare by kind: a key holding another kind reads as missing, as the store's
// getters would give the default.
Reading ReadPref(ScenarioContext& ctx, const std::string& kind, const std::string& key) {
    PrefStore& prefs = ctx.world().Prefs();
    // Without this test a key that was never saved would read as the default passed below, and
    // "expect pref int KEY == 0" would pass on it.
    if (!prefs.HasKey(key)) return Fail("no saved key '" + key + "'");
    if (kind == "int") return {prefs.GetInt(key, 0)};
    if (kind == "float") return {prefs.GetFloat(key, 0.f)};
    // Any kind other than int and float lands here, so callers check the word with ValidKind
    // first.
    return {prefs.GetString(key, "")};
}

Reading ReadComponentField(ScenarioContext& ctx, const std::string& object, const std::string& type,
                           const std::string& field) {
    Target t = FindTarget(ctx, object, &type);
    if (!t) return Fail(t.error);
    Reading r;
    if (!ReadField(*t.component, field, r.value, r.error)) return Fail(r.error);
    return r;
}

Reading ReadText(ScenarioContext& ctx, const std::string& object) {
    Reading r = ReadComponentField(ctx, object, "Text", "text");
    // The expect text handler calls get<std::string>() on this value, which throws on any other
    // JSON type.
    if (r.error.empty() && !r.value.is_string()) return Fail("Text.text is not a text");
    return r;
}

Reading ReadActive(ScenarioContext& ctx, const std::string& object) {
    Target t = FindTarget(ctx, object);
    if (!t) return Fail(t.error);
    return {t.object->activeInHierarchy()};
}

// Gives name and index together for print scene; expect scene asks the SceneManager itself, since
// it compares just one of the two.
Reading ReadScene(ScenarioContext& ctx) {
    SceneManager& s = ctx.world().scenes();
    return {Json{{"name", s.activeSceneName()}, {"index", s.activeSceneIndex()}}};
}

// A property of the material an object's renderer draws with (its own copy once it has one), or
// of its projector's: a colour as [r, g, b, a], a number, or a texture as its content path (null
// for none, "(made at run time)" for a picture the game made).
Reading ReadMaterial(ScenarioContext& ctx, const std::string& object, const std::string& property) {
    Target t = FindTarget(ctx, object);
    if (!t) return Fail(t.error);
    // A bare pointer, so it counts on the renderer or projector still holding the material while
    // the value is copied out. No frame runs in between.
    const Material* m = nullptr;
    // An object with both a renderer and a projector is read through its renderer.
    if (Renderer* r = t.object->GetComponent<Renderer>()) {
        m = r->sharedMaterial().get();
    } else if (Projector* p = t.object->GetComponent<Projector>()) {
        m = p->material.get();
    } else {
        return Fail("'" + object + "' has no renderer or projector");
    }
    if (!m) return Fail("'" + object + "' has no material");
    // The maps are searched in the order colours, numbers, textures, and the first that has the
    // name wins.
    if (auto it = m->colors.find(property); it != m->colors.end()) {
        const Color& c = it->second;
        return {Json::array({c.r, c.g, c.b, c.a})};
    }
    if (auto it = m->floats.find(property); it != m->floats.end()) return {it->second};
    if (auto it = m->textures.find(property); it != m->textures.end()) {
        // A slot that exists but is empty is a good reading of null, unlike a property the
        // material lacks, which fails below.
        if (!it->second) return {nullptr};
        return {it->second->path.empty() ? Json("(made at run time)") : Json(it->second->path)};
    }
    return Fail("the material has no property '" + property + "'");
}

bool ValidKind(const std::string& kind) { return kind == "int" || kind == "float" || kind == "string"; }

// "<what> OP VALUE": compares a reading with the expected value the line gives.
StepResult Expect(ScenarioContext& ctx, const Reading& r, const ScenarioToken& opToken, const ScenarioToken& valueToken,
                  const std::string& what) {
    // Broken means the line itself cannot be carried out, Fail that the world does not match it.
    // "until field" depends on the difference: it gives up at once on Broken and tries again after
    // Fail, so keep to it when adding checks here.
    CompareOp op;
    if (!ParseCompareOp(opToken.text, op))
        return StepResult::Broken("unknown comparison '" + opToken.text + "' (== != < <= > >= ~=)");
    Json expected = TokenToJson(valueToken);
    std::string error;
    // Names in the expected value are looked up in the world as it is now, so one that is not
    // found is a Fail, not Broken, and may succeed on a later frame.
    if (!ResolveNamedRefs(ctx, expected, error)) return StepResult::Fail(what + ": " + error);
    // A value that could not be read fails under every operator, != included.
    if (!r.error.empty())
        return StepResult::Fail(what + ": expected " + CompareOpText(op) + " " + DescribeJson(expected) +
                                ", actual: " + r.error);
    bool holds = false;
    // False means the two values cannot be compared with this operator at all; the outcome of a
    // comparison that worked is in holds.
    if (!CompareJson(r.value, op, expected, holds, error)) return StepResult::Broken(error);
    if (holds) return StepResult::Ok();
    return StepResult::Fail(what + ": expected " + CompareOpText(op) + " " + DescribeJson(expected) + ", actual " +
                            DescribeJson(r.value));
}

// The command is registered for 2 to 4 arguments to cover both forms, so the exact count of each
// is checked here. Three arguments fit neither form and get the usage text.
StepResult ExpectPref(ScenarioContext& ctx, const ScenarioArgs& a) {
    if (a[0].text == "absent") {
        if (a.size() != 2) return StepResult::Broken("usage: expect pref absent KEY");
        if (!ctx.world().Prefs().HasKey(a[1].text)) return StepResult::Ok();
        return StepResult::Fail("pref " + a[1].text + ": expected absent, actual present");
    }
    if (a.size() != 4 || !ValidKind(a[0].text))
        return StepResult::Broken("usage: expect pref int|float|string KEY OP VALUE, or expect pref absent KEY");
    // A saved text is compared as text even when it looks like a number.
    ScenarioToken value = a[3];
    if (a[0].text == "string") {
        Json text = a[3].text;
        value = ScenarioToken{text.dump(), true};
    }
    return Expect(ctx, ReadPref(ctx, a[0].text, a[1].text), a[2], value, "pref " + a[0].text + " " + a[1].text);
}

// Serves both "expect log" and "expect nolog"; present says which outcome is the wanted one. When
// an unwanted line is found, the message quotes it with its level.
StepResult ExpectLog(ScenarioContext& ctx, const ScenarioArgs& a, bool present) {
    const std::string& wanted = a[0].text;
    if (const Log::Line* l = ctx.FindLogLine(wanted)) {
        if (present) return StepResult::Ok();
        return StepResult::Fail("expected no log line containing " + Json(wanted).dump() + ", found [" +
                                LogLevelName(l->level) + "] " + l->text);
    }
    if (!present) return StepResult::Ok();
    return StepResult::Fail("expected a log line containing " + Json(wanted).dump() + ", found none");
}

// The texel of a renderer's texture at (u, v), v counted upwards as materials sample it: bytes
// 0..255, red, green, blue, alpha. The renderer's own copy of the material when it has one.
Reading ReadPixel(ScenarioContext& ctx, const std::string& object, const std::string& property,
                  const ScenarioToken& uToken, const ScenarioToken& vToken) {
    double u = 0, v = 0;
    // Both ends are allowed, so U or V of exactly 1 gets through and has to be clamped below.
    if (!ParseNumber(uToken, u) || !ParseNumber(vToken, v) || u < 0 || u > 1 || v < 0 || v > 1)
        return Fail("U and V must be numbers from 0 to 1");
    Target t = FindTarget(ctx, object);
    if (!t) return Fail(t.error);
    Renderer* renderer = t.object->GetComponent<Renderer>();
    if (!renderer) return Fail("'" + object + "' has no renderer");
    std::shared_ptr<Material> material = renderer->sharedMaterial();
    if (!material) return Fail("'" + object + "' has no material");
    std::shared_ptr<Texture> texture = material->GetTexture(property);
    if (!texture) return Fail("the material of '" + object + "' has no texture '" + property + "'");
    std::string error;
    // Has to come before width, height and pixels are used: the texel arithmetic relies on the
    // picture being in memory.
    if (!EnsureTexturePixels(ctx.world(), *texture, error)) return Fail(error);
    // With a width of 256, u = 0.5 gives column 128, and u = 1 gives 256, which min brings back to
    // the last column, 255.
    const int x = std::min(static_cast<int>(u * texture->width), texture->width - 1);
    // Rows are stored from the top while v counts from the bottom, hence 1 - v. With a height of
    // 64, v = 0.25 gives row 48, v = 1 row 0, and v = 0 gives 64, clamped to 63.
    const int y = std::min(static_cast<int>((1.0 - v) * texture->height), texture->height - 1);
    // Four bytes a texel, with rows packed one after another. Column 128 of row 48 in a picture
    // 256 wide starts at (48 * 256 + 128) * 4 = 49664. The casts do the multiplication in size_t,
    // so a large picture does not overflow int.
    const uint8_t* p = &texture->pixels[(static_cast<size_t>(y) * static_cast<size_t>(texture->width) + x) * 4];
    return {Json::array({p[0], p[1], p[2], p[3]})};
}

// Pixels compare as bytes; ~= allows the rounding of a blend, 2 either way per component.
StepResult ExpectPixel(ScenarioContext& ctx, const ScenarioArgs& a) {
    const std::string what = "pixel " + a[0].text + " " + a[1].text + " " + a[2].text + " " + a[3].text;
    Reading r = ReadPixel(ctx, a[0].text, a[1].text, a[2], a[3]);
    // Only ~= is handled here, with its tolerance in bytes; the other operators go through the
    // general comparison.
    if (a[4].text != "~=") return Expect(ctx, r, a[4], a[5], what);
    const Json expected = TokenToJson(a[5]);
    // A badly written colour is reported as Broken even when the pixel could not be read either,
    // because the reading's error is looked at only afterwards.
    if (!expected.is_array() || expected.size() != 4)
        return StepResult::Broken("expect pixel needs [r, g, b, a] with bytes 0 to 255");
    if (!r.error.empty()) return StepResult::Fail(what + ": " + r.error);
    for (size_t i = 0; i < 4; ++i) {
        if (!expected[i].is_number()) return StepResult::Broken("expect pixel needs [r, g, b, a] with bytes 0 to 255");
        // An expected 128 accepts 126 to 130. One component outside its band fails the whole
        // pixel, alpha included.
        if (std::abs(r.value[i].get<double>() - expected[i].get<double>()) > 2.0)
            return StepResult::Fail(what + ": expected ~= " + expected.dump() + ", actual " + r.value.dump());
    }
    return StepResult::Ok();
}

// A widget wholly on the screen: its rectangle (after canvas scale and the widget's own scale)
// inside the screen, half a pixel either way for rounding.
StepResult ExpectOnScreen(ScenarioContext& ctx, const ScenarioArgs& a) {
    Target t = FindTarget(ctx, a[0].text);
    if (!t) return StepResult::Fail("onscreen " + a[0].text + ": " + t.error);
    // The rectangle alone decides. Whether the widget is active is not looked at, so a check that
    // it can be seen needs "expect active" as well.
    auto* rect = t.object->GetComponent<RectTransform>();
    if (!rect) return StepResult::Fail("onscreen " + a[0].text + ": not a widget (no RectTransform)");
    const Rect r = rect->ScreenRect();
    const Vector2 screen = ctx.world().input().screenSize();
    constexpr float kSlack = 0.5f;
    // On a screen 1280 wide, a widget from -0.4 to 1280.4 passes and one starting at -0.6 fails.
    if (r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= screen.x + kSlack && r.yMax() <= screen.y + kSlack)
        return StepResult::Ok();
    return StepResult::Fail("onscreen " + a[0].text + ": the widget spans x " + std::to_string(r.x) + ".." +
                            std::to_string(r.xMax()) + ", y " + std::to_string(r.y) + ".." + std::to_string(r.yMax()) +
                            " on a " + std::to_string(static_cast<int>(screen.x)) + "x" +
                            std::to_string(static_cast<int>(screen.y)) + " screen");
}

// Two widgets that must not cover each other: their screen rectangles share no area (edges may
// touch, half a pixel either way for rounding).
StepResult ExpectApart(ScenarioContext& ctx, const ScenarioArgs& a) {
    Rect r[2];
    for (int i = 0; i < 2; ++i) {
        Target t = FindTarget(ctx, a[i].text);
        if (!t) return StepResult::Fail("apart " + a[i].text + ": " + t.error);
        auto* rect = t.object->GetComponent<RectTransform>();
        if (!rect) return StepResult::Fail("apart " + a[i].text + ": not a widget (no RectTransform)");
        // Both rectangles are taken with no frame run between them, so they describe the same
        // moment even for moving widgets.
        r[i] = rect->ScreenRect();
    }
    constexpr float kSlack = 0.5f;
    // The shared width is the smaller right edge minus the larger left edge: 10..110 and 100..200
    // share 110 - 100 = 10. A gap between the two makes it negative.
    const float w = std::min(r[0].xMax(), r[1].xMax()) - std::max(r[0].x, r[1].x);
    const float h = std::min(r[0].yMax(), r[1].yMax()) - std::max(r[0].y, r[1].y);
    // One small side is enough, since an overlap needs both: widgets sharing 10 pixels across but
    // 0.3 down count as apart.
    if (w <= kSlack || h <= kSlack) return StepResult::Ok();
    return StepResult::Fail("apart " + a[0].text + " " + a[1].text + ": they share " + std::to_string(w) + " x " +
                            std::to_string(h) + " pixels");
}

float MasterVolume(ScenarioContext& ctx) { return Audio(ctx.world()).MasterVolume(); }

// print WHAT ...: the value, or why there is none, on the scenario's output.
StepResult Print(ScenarioContext& ctx, const std::string& what, const Reading& r) {
    // A failed reading is printed in parentheses and the line still succeeds, so a print can be
    // put anywhere without ending a scenario.
    ctx.out() << ctx.file() << ":" << ctx.line() << ": " << what << " = "
              << (r.error.empty() ? DescribeJson(r.value) : "(" + r.error + ")") << "\n";
    return StepResult::Ok();
}

}  // namespace

// Each entry gives the name, the usage text, the fewest and most arguments, and the handler.
// Handlers index their arguments without checking the count, so the minimum must cover the highest
// index used, unless the handler tests size() as ExpectPref does. Where a subject has both an
// expect and a print form, they mostly share one Read function, so what print shows is what expect
// compares.
void RegisterCheckCommands(ScenarioCommands& c) {
    c.Register(Command("expect pref", "int|float|string KEY == VALUE | absent KEY", 2, 4, ExpectPref));
    c.Register(Command("expect field", "OBJECT COMPONENT FIELD OP VALUE", 5, 5,
                       [](ScenarioContext& ctx, const ScenarioArgs& a) {
                           return Expect(ctx, ReadComponentField(ctx, a[0].text, a[1].text, a[2].text), a[3], a[4],
                                         "field " + a[0].text + " " + a[1].text + " " + a[2].text);
                       }));
    // Runs frames until a field meets its mark, at most SECONDS of frame time: the check of
    // "how long until" in driving tests (100 km/h, a stop, a climb).
    c.Register(Command("until field", "OBJECT COMPONENT FIELD OP VALUE SECONDS", 6, 6,
                       [](ScenarioContext& ctx, const ScenarioArgs& a) {
                           double limit = 0;
                           // A limit of 0 is allowed and tests the field once, without running a
                           // frame.
                           if (!ParseNumber(a[5], limit) || limit < 0)
                               return StepResult::Broken("until field needs a time limit in seconds >= 0");
                           const std::string what = "field " + a[0].text + " " + a[1].text + " " + a[2].text;
                           // The limit is measured as the growth of unscaledTime from this point,
                           // not as a number of frames or in the scaled game time.
                           const double start = ctx.world().time().unscaledTime;
                           for (;;) {
                               // The test comes before the step, so a field already at its mark
                               // passes without a frame being run.
                               StepResult r = Expect(ctx, ReadComponentField(ctx, a[0].text, a[1].text, a[2].text),
                                                     a[3], a[4], what);
                               // Each Fail leads to another try, including a missing object or
                               // component, so the command can also wait for something that is
                               // created later.
                               if (r.ok() || r.status == StepResult::Status::Broken) return r;
                               // Frame times add up with rounding: sixty frames of 1/60 may total
                               // just under 1, and without the small allowance a limit of 1 second
                               // would then run one frame more.
                               if (ctx.world().time().unscaledTime - start >= limit - 1e-9)
                                   return StepResult::Fail(r.message + " after " + a[5].text + " s");
                               ctx.StepFrames(1);
                           }
                       }));
    c.Register(Command("expect onscreen", "OBJECT", 1, 1, ExpectOnScreen));
    c.Register(Command("expect apart", "OBJECT OBJECT", 2, 2, ExpectApart));
    c.Register(Command("expect pixel", "OBJECT PROPERTY U V OP [R,G,B,A]", 6, 6, ExpectPixel));
    c.Register(Command("print pixel", "OBJECT PROPERTY U V", 4, 4, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        return Print(ctx, "pixel " + a[0].text + " " + a[1].text + " " + a[2].text + " " + a[3].text,
                     ReadPixel(ctx, a[0].text, a[1].text, a[2], a[3]));
    }));
    c.Register(
        Command("expect material", "OBJECT PROPERTY OP VALUE", 4, 4, [](ScenarioContext& ctx, const ScenarioArgs& a) {
            return Expect(ctx, ReadMaterial(ctx, a[0].text, a[1].text), a[2], a[3],
                          "material " + a[0].text + " " + a[1].text);
        }));
    c.Register(Command("expect active", "OBJECT true|false", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        bool on = false;
        // ParseSwitch is here only to turn away other words. The value in on is not used further;
        // the token itself goes to Expect, which converts it as it does any expected value.
        if (!ParseSwitch(a[1], on)) return StepResult::Broken("expect active needs true or false");
        return Expect(ctx, ReadActive(ctx, a[0].text), ScenarioToken{"=="}, a[1], "active " + a[0].text);
    }));
    c.Register(Command("expect text", "OBJECT \"TEXT\"", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        Reading r = ReadText(ctx, a[0].text);
        const std::string what = "text of " + a[0].text;
        if (!r.error.empty())
            return StepResult::Fail(what + ": expected " + Json(a[1].text).dump() + ", actual: " + r.error);
        // Compared as plain strings and not through Expect, so a TEXT of 10 matches a label
        // showing "10" and is not read as a number.
        if (r.value.get<std::string>() == a[1].text) return StepResult::Ok();
        return StepResult::Fail(what + ": expected " + Json(a[1].text).dump() + ", actual " + r.value.dump());
    }));
    c.Register(Command("expect timescale", "OP VALUE", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        // The braces build a Reading from the bare number, with no error.
        return Expect(ctx, {ctx.world().time().timeScale}, a[0], a[1], "timescale");
    }));
    c.Register(Command("expect volume", "OP VALUE", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        return Expect(ctx, {MasterVolume(ctx)}, a[0], a[1], "volume");
    }));
    // How many sources play a clip whose path contains CLIP ("" counts every playing source).
    c.Register(Command("expect playing", "\"CLIP\" OP N", 3, 3, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        int playing = 0;
        // An empty CLIP is found in every path, so it filters nothing out. A source without a clip
        // is not counted even then, because the null test has to come before path is read.
        for (AudioSource* s : ctx.world().FindObjectsOfType<AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->path.find(a[0].text) != std::string::npos) ++playing;
        return Expect(ctx, {playing}, a[1], a[2], "sources playing \"" + a[0].text + "\"");
    }));
    c.Register(Command("expect scene", "NAME|INDEX", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        SceneManager& s = ctx.world().scenes();
        long long index = 0;
        // Quotes choose the meaning: a bare 3 is a build index, while "3" in quotes is a scene
        // called 3. A bare word that is not a whole number is compared as a name.
        const bool byIndex = !a[0].quoted && ParseInteger(a[0], index);
        if (byIndex ? s.activeSceneIndex() == index : s.activeSceneName() == a[0].text) return StepResult::Ok();
        return StepResult::Fail("scene: expected " + (byIndex ? a[0].text : Json(a[0].text).dump()) + ", actual \"" +
                                s.activeSceneName() + "\" (build index " + std::to_string(s.activeSceneIndex()) + ")");
    }));
    c.Register(Command("expect log", "\"SUBSTRING\"", 1, 1,
                       [](ScenarioContext& ctx, const ScenarioArgs& a) { return ExpectLog(ctx, a, true); }));
    c.Register(Command("expect nolog", "\"SUBSTRING\"", 1, 1,
                       [](ScenarioContext& ctx, const ScenarioArgs& a) { return ExpectLog(ctx, a, false); }));

    c.Register(Command("print pref", "int|float|string KEY", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        // Needed because ReadPref takes any word it does not know as string, so a misspelt kind
        // would print a text instead of being reported.
        if (!ValidKind(a[0].text)) return StepResult::Broken("print pref needs int, float or string");
        return Print(ctx, "pref " + a[0].text + " " + a[1].text, ReadPref(ctx, a[0].text, a[1].text));
    }));
    c.Register(Command("print field", "OBJECT COMPONENT FIELD", 3, 3, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        return Print(ctx, "field " + a[0].text + " " + a[1].text + " " + a[2].text,
                     ReadComponentField(ctx, a[0].text, a[1].text, a[2].text));
    }));
    c.Register(Command("print material", "OBJECT PROPERTY", 2, 2, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        return Print(ctx, "material " + a[0].text + " " + a[1].text, ReadMaterial(ctx, a[0].text, a[1].text));
    }));
    c.Register(Command("print text", "OBJECT", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        return Print(ctx, "text of " + a[0].text, ReadText(ctx, a[0].text));
    }));
    c.Register(Command("print active", "OBJECT", 1, 1, [](ScenarioContext& ctx, const ScenarioArgs& a) {
        return Print(ctx, "active " + a[0].text, ReadActive(ctx, a[0].text));
    }));
    c.Register(Command("print timescale", "", 0, 0, [](ScenarioContext& ctx, const ScenarioArgs&) {
        return Print(ctx, "timescale", {ctx.world().time().timeScale});
    }));
    c.Register(Command("print volume", "", 0, 0, [](ScenarioContext& ctx, const ScenarioArgs&) {
        return Print(ctx, "volume", {MasterVolume(ctx)});
    }));
    c.Register(Command("print scene", "", 0, 0,
                       [](ScenarioContext& ctx, const ScenarioArgs&) { return Print(ctx, "scene", ReadScene(ctx)); }));
    c.Register(Command("print time", "", 0, 0, [](ScenarioContext& ctx, const ScenarioArgs&) {
        // All the clocks are printed in one object, so they belong to the same frame and can be
        // compared with each other.
        const Time& t = ctx.world().time();
        return Print(ctx, "time",
                     {Json{{"frameCount", t.frameCount},
                           {"time", t.time},
                           {"unscaledTime", t.unscaledTime},
                           {"timeScale", t.timeScale}}});
    }));
    c.Register(Command("print log", "", 0, 0, [](ScenarioContext& ctx, const ScenarioArgs&) {
        // Writes the log lines directly and not through Print, so they carry no file and line
        // prefix. An empty log prints nothing and the command still succeeds.
        for (const Log::Line& l : ctx.world().log().lines())
            ctx.out() << "  [" << LogLevelName(l.level) << "] " << l.text << "\n";
        return StepResult::Ok();
    }));
}

}  // namespace rq
