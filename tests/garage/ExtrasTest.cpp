// A car's neon, decal and race number: shown from the stored choice of its own car, picked in the
// garage for the car on show, and never reaching another car that shares the decal material.
#include "garage/CarExtras.h"
#include "platform/engine/components/Renderers.h"
#include "platform/kit/PaintLook.h"
#include "tests/garage/GarageWorld.h"

namespace rq::test {
namespace {

// A car with two neon lights, two decals and three race numbers, each worn on both sides.
struct ExtrasCar {
    Object* root = nullptr;
    CarExtrasLoader* loader = nullptr;
    std::vector<Object*> neons;
    Object* decalPanels[2] = {};
    Object* numberPanels[2] = {};

    ExtrasCar(World& w, const std::string& name, int carID, const std::shared_ptr<Material>& decalMaterial) {
        root = &w.CreateObject(name);
        loader = root->AddComponent<CarExtrasLoader>();
        loader->carID = carID;
        for (int i = 0; i < 2; ++i) {
            neons.push_back(&w.CreateObject(name + "/neon", &root->transform()));
            loader->neons.push_back(Ref<Object>(neons.back()));
            loader->decals.push_back(std::make_shared<Texture>());
        }
        for (int i = 0; i < 3; ++i) loader->numbers.push_back(std::make_shared<Texture>());
        for (int side = 0; side < 2; ++side) {
            decalPanels[side] = Panel(w, name + "/decal", decalMaterial);
            numberPanels[side] = Panel(w, name + "/number", decalMaterial);
            loader->decalSurfaces.push_back(Ref<Object>(decalPanels[side]));
            loader->numberSurfaces.push_back(Ref<Object>(numberPanels[side]));
        }
    }
    Object* Panel(World& w, const std::string& name, const std::shared_ptr<Material>& m) {
        Object& o = w.CreateObject(name, &root->transform());
        o.AddComponent<MeshRenderer>()->sharedMaterials = {m};
        return &o;
    }
    // The lit neon: its choice, 0 for none, -1 for several.
    int Neon() const {
        int lit = 0;
        for (size_t i = 0; i < neons.size(); ++i)
            if (neons[i]->activeSelf()) lit = lit == 0 ? static_cast<int>(i) + 1 : -1;
        return lit;
    }
    // The picture worn on both sides: its choice, 0 for none, -1 when the sides disagree.
    static int Worn(Object* const (&panels)[2], const std::vector<std::shared_ptr<Texture>>& pictures) {
        int worn[2] = {};
        for (int side = 0; side < 2; ++side) {
            if (!panels[side]->activeSelf()) continue;
            auto t = panels[side]->GetComponent<Renderer>()->material()->GetTexture(kMainTexProperty);
            for (size_t i = 0; i < pictures.size(); ++i)
                if (t == pictures[i]) worn[side] = static_cast<int>(i) + 1;
        }
        return worn[0] == worn[1] ? worn[0] : -1;
    }
    std::array<int, 3> Shown() const {
        return {Neon(), Worn(decalPanels, loader->decals), Worn(numberPanels, loader->numbers)};
    }
};

TEST(CarExtras, ACarWearsTheStoredChoicesOfItsOwnCar) {
    struct Case {
        const char* name;
        std::array<int, 3> stored;  // neon, decal, race number; -1: key absent
        std::array<int, 3> shown;
        bool warns;
    } cases[] = {
        {"fresh install", {-1, -1, -1}, {0, 0, 0}, false},
        {"every extra", {2, 1, 3}, {2, 1, 3}, false},
        {"taken off again", {0, 0, 0}, {0, 0, 0}, false},
        {"past the end and negative", {3, -2, 4}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        World w(GarageOptions());
        RegisterAll(w);
        const char* prefixes[3] = {"CarNeon", "CarDecal", "CarRaceNumber"};
        for (int i = 0; i < 3; ++i) {
            if (c.stored[i] != -1) w.Prefs().SetInt(prefixes[i] + std::string("4"), c.stored[i]);
            w.Prefs().SetInt(prefixes[i] + std::string("5"), 1);  // another car's choice
        }
        w.SuspendActivation();
        ExtrasCar car(w, "car", 4, std::make_shared<Material>());
        w.ResumeActivation();
        w.Step();
        EXPECT_EQ(car.Shown(), c.shown) << c.name;
        bool warned = false;
        for (const Log::Line& l : w.log().lines()) warned = warned || l.text.find("car extras") != std::string::npos;
        EXPECT_EQ(warned, c.warns) << c.name;
    }
}

class ExtrasPicking : public ::testing::Test {
protected:
    ExtrasPicking() : w(GarageOptions()) {
        RegisterAll(w);
        w.Prefs().SetInt("CarID", 7);  // stale: the car on show is car 2
        w.SuspendActivation();
        shown = std::make_unique<ExtrasCar>(w, "shown", 2, decalMaterial);
        shown->root->SetTag("Vehicle");
        other = std::make_unique<ExtrasCar>(w, "other", 3, decalMaterial);
        picker = w.CreateObject("Picker").AddComponent<CarExtrasPicker>();
        for (int i = 0; i < 4; ++i) {
            marks.push_back(&w.CreateObject("mark"));
            picker->decalMarks.push_back(Ref<Object>(marks.back()));
        }
        w.ResumeActivation();
        w.Step();
    }
    World w;
    std::shared_ptr<Material> decalMaterial = std::make_shared<Material>();
    std::unique_ptr<ExtrasCar> shown, other;
    CarExtrasPicker* picker = nullptr;
    std::vector<Object*> marks;  // under the decal buttons, "none" first
    // The marked decal button, -1 for none or several.
    int Marked() const {
        int marked = -1;
        for (size_t i = 0; i < marks.size(); ++i)
            if (marks[i]->activeSelf()) marked = marked == -1 ? static_cast<int>(i) : -2;
        return marked < -1 ? -1 : marked;
    }
};

TEST_F(ExtrasPicking, AChoiceIsStoredForTheCarOnShowAndWornAtOnce) {
    picker->SetNeon(2);
    picker->SetDecal(1);
    picker->SetRaceNumber(3);
    EXPECT_EQ(shown->Shown(), (std::array<int, 3>{2, 1, 3}));
    EXPECT_EQ(w.Prefs().GetInt("CarNeon2", -1), 2);
    EXPECT_EQ(w.Prefs().GetInt("CarDecal2", -1), 1);
    EXPECT_EQ(w.Prefs().GetInt("CarRaceNumber2", -1), 3);
    EXPECT_FALSE(w.Prefs().HasKey("CarNeon7"));
    // The other car shares the decal material and wears nothing of it.
    EXPECT_EQ(other->Shown(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(decalMaterial->GetTexture(kMainTexProperty), nullptr);

    EXPECT_EQ(Marked(), 1);
    picker->SetDecal(0);
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(shown->Shown(), (std::array<int, 3>{2, 0, 3}));
    EXPECT_EQ(w.Prefs().GetInt("CarDecal2", -1), 0);
}

TEST_F(ExtrasPicking, TheButtonsMarkTheStoredChoiceOfTheCarOnShow) {
    EXPECT_EQ(Marked(), 0);  // a fresh install: "none"
    // The garage opened again with a decal stored: its picker marks it once the car is on show.
    w.Prefs().SetInt("CarDecal2", 2);
    auto* again = w.CreateObject("Picker").AddComponent<CarExtrasPicker>();
    again->decalMarks = picker->decalMarks;
    w.Step();
    EXPECT_EQ(Marked(), 2);
}

TEST_F(ExtrasPicking, AChoiceTheCarCannotWearIsNotStored) {
    picker->SetNeon(1);
    picker->SetNeon(3);    // two lights only
    picker->SetDecal(-1);  // no such button
    picker->SetRaceNumber(4);
    EXPECT_EQ(shown->Shown(), (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(w.Prefs().GetInt("CarNeon2", -1), 1);
    EXPECT_FALSE(w.Prefs().HasKey("CarDecal2"));
    EXPECT_FALSE(w.Prefs().HasKey("CarRaceNumber2"));

    // With no car on show nothing is stored.
    shown->root->SetActive(false);
    picker->SetDecal(1);
    EXPECT_FALSE(w.Prefs().HasKey("CarDecal2"));
    EXPECT_FALSE(w.Prefs().HasKey("CarDecal3"));
}

}  // namespace
}  // namespace rq::test
