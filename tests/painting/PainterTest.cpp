/*
 * Drives a painter with scripted mouse buttons and checks what its decal leaves on two slabs
 * standing on one line. The decal, its size and the chosen entry come from state shared through
 * the world, so a test changes them there before pressing. Events are pushed first, frames run
 * next, and a texel of the slab's texture is read last.
 */
#include <gtest/gtest.h>

#include "../texpaint/PaintTestMesh.h"
#include "painting/Painter.h"
#include "painting/PaintingComponents.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "ui/layout/UIScaller.h"

using namespace rq;

namespace {

// Two slabs one behind the other on the painter's line, each with its own texture.
struct DecalBench {
    texpaint::testing::PaintFixture f;
    ScriptedInput input;
    Object* second = nullptr;
    Painter* painter = nullptr;

    DecalBench() {
        RegisterPhysicsComponents(f.world.types());
        RegisterPaintingComponents(f.world.types());
        f.world.input().SetSource(&input);
        f.body->AddComponent<BoxCollider>()->size = {2.f, 2.f, 0.2f};
        second = &f.world.CreateObject("Behind");
        second->transform().SetPosition({0.f, 0.f, 2.f});
        // Both slabs use one mesh and so the same texture coordinates, which lets Middle() read
        // the same texel on either.
        auto mesh = f.body->GetComponent<MeshFilter>()->mesh;
        second->AddComponent<MeshFilter>()->mesh = mesh;
        auto material = std::make_shared<Material>();
        // A texture of its own: paint found here cannot have come from a stamp on the front slab.
        material->SetTexture("_MainTex", Texture::Create(64, 64, Color(0.2f, 0.2f, 0.2f, 1.f)));
        second->AddComponent<MeshRenderer>()->sharedMaterials = {material};
        second->AddComponent<BoxCollider>()->size = {2.f, 2.f, 0.2f};
        Object& tool = f.world.CreateObject("Painter");
        tool.transform().SetPosition({0.f, 0.f, -3.f});
        painter = tool.AddComponent<Painter>();
        painter->colors = {Color::Green()};
        UIScaller::Shared(f.world).current = f.decal;
        UIScaller::Shared(f.world).DecalSize = 1.f;
        f.world.Step();
    }
    void Button(int button, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        e.button = button;
        input.Push(e);
    }
    Color Middle(Object& o) {
        auto t = o.GetComponent<Renderer>()->sharedMaterial()->GetTexture("_MainTex");
        return t->GetPixel(16, 32);
    }
};

bool Near(Color a, Color b) {
    // Two and a half steps of an 8-bit channel, to absorb rounding when stamps are blended. Alpha
    // is not compared.
    const float t = 2.5f / 255.f;
    return std::fabs(a.r - b.r) <= t && std::fabs(a.g - b.g) <= t && std::fabs(a.b - b.b) <= t;
}

TEST(Painter, TheFirstEntryPaintsTranslucentWhiteEveryFrameOnEveryObjectOnTheLine) {
    DecalBench b;
    b.Button(0, true);
    b.f.world.Step();
    // 0.2 grey + (1 - 0.2) * 0.3 = 0.44 after one stamp.
    EXPECT_TRUE(Near(b.Middle(*b.f.body), Color(0.44f, 0.44f, 0.44f)));
    EXPECT_TRUE(Near(b.Middle(*b.second), Color(0.44f, 0.44f, 0.44f))) << "the one behind too";
    b.f.world.Step();
    // The second stamp blends over the first: 0.44 + (1 - 0.44) * 0.3 = 0.608.
    EXPECT_TRUE(Near(b.Middle(*b.f.body), Color(0.608f, 0.608f, 0.608f))) << "held: a stamp every frame";
}

TEST(Painter, OtherEntriesStampOnceOpaqueAndTheMiddleButtonErases) {
    DecalBench b;
    UIScaller::Shared(b.f.world).selected = 2;
    b.Button(1, true);
    b.f.world.RunFrames(3);
    b.Button(1, false);
    b.f.world.Step();
    EXPECT_TRUE(Near(b.Middle(*b.f.body), Color::Green()));
    b.Button(2, true);
    b.f.world.Step();
    // Erasing brings back the starting grey on both slabs, so it reaches along the line as
    // painting does.
    EXPECT_TRUE(Near(b.Middle(*b.f.body), Color(0.2f, 0.2f, 0.2f)));
    EXPECT_TRUE(Near(b.Middle(*b.second), Color(0.2f, 0.2f, 0.2f)));
}

TEST(Painter, NoDecalOrNoColoursStampNothing) {
    {
        DecalBench b;
        // The entry stays at its default here, the one that painted in the first test, so the
        // missing decal alone stops the stamp.
        UIScaller::Shared(b.f.world).current = nullptr;
        b.Button(0, true);
        b.f.world.Step();
        EXPECT_TRUE(Near(b.Middle(*b.f.body), Color(0.2f, 0.2f, 0.2f)));
    }
    {
        DecalBench b;
        b.painter->colors.clear();
        b.Button(1, true);
        b.f.world.Step();
        EXPECT_TRUE(Near(b.Middle(*b.f.body), Color(0.2f, 0.2f, 0.2f)));
    }
}

}  // namespace
