#include <gtest/gtest.h>

#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"

using namespace rq;

// Every engine component is known by its scene-file name, and what it writes out reads back in
// (copies go through the same form), so no field is registered with a codec that cannot load it.
TEST(EngineComponents, EveryTypeIsRegisteredAndSurvivesACopy) {
    const char* names[] = {
        "Canvas", "RectTransform", "Text",           "Image",     "RawImage",   "PointerEvents", "Button",
        "Slider", "Toggle",        "InputField",     "Camera",    "MeshFilter", "MeshRenderer",  "SkinnedMeshRenderer",
        "Light",  "Projector",     "ParticleSystem", "Animation", "Animator"};
    World w;
    for (const char* name : names) {
        const TypeDesc* type = w.types().Find(name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_TRUE(type->create) << name;
        Object& o = w.CreateObject(name);
        ASSERT_NE(o.AddComponent(*type), nullptr) << name;
        std::string error;
        Object* copy = CloneObject(w, o, {}, nullptr, error);
        ASSERT_NE(copy, nullptr) << name << ": " << error;
        EXPECT_NE(copy->GetComponent(*type), nullptr) << name;
    }
    for (const char* base : {"Graphic", "Selectable", "Renderer"}) {
        ASSERT_NE(w.types().Find(base), nullptr) << base;
        EXPECT_FALSE(w.types().Find(base)->create) << base << " is only a base";
    }
    EXPECT_TRUE(w.types().Find("Button")->IsA(w.types().Find("Selectable")));
    EXPECT_NE(w.types().Find("Image")->FindField("enabled"), nullptr);
}
