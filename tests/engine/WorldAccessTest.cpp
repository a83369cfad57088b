// The narrow world headers and World's own members share one state: a game source that uses
// SharedOf or ServiceOf sees what a test or the app set through the world, and back.

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/WorldShared.h"

using namespace rq;

namespace {
struct Counter {
    int value = 0;
};
struct Service {
    int id = 0;
};
class Marker : public Behaviour {};
}  // namespace

TEST(WorldAccess, SharedStateIsOneValuePerWorldWhicheverWayItIsReached) {
    World w, other;
    SharedOf<Counter>(w).value = 7;
    EXPECT_EQ(w.Shared<Counter>().value, 7);
    EXPECT_EQ(&SharedOf<Counter>(w), &w.Shared<Counter>());
    EXPECT_EQ(SharedOf<Counter>(other).value, 0);
}

TEST(WorldAccess, ServicesSetEitherWayAreFoundEitherWay) {
    World w;
    EXPECT_EQ(ServiceOf<Service>(w), nullptr);
    Service& viaFree = SetService(w, std::make_unique<Service>(Service{1}));
    EXPECT_EQ(w.Service<Service>(), &viaFree);
    Service& viaMember = w.SetService(std::make_unique<Service>(Service{2}));  // replaces the first
    EXPECT_EQ(ServiceOf<Service>(w), &viaMember);
    EXPECT_EQ(ServiceOf<Service>(w)->id, 2);
}

TEST(WorldAccess, FindingByTypeSkipsHiddenObjectsAndTheFirstSkipsObjectsBeingDestroyed) {
    World w;
    Object& hidden = CreateObject(w, "hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    Object& going = CreateObject(w, "going");
    going.AddComponent<Marker>();
    Object& staying = CreateObject(w, "staying");
    Marker* kept = staying.AddComponent<Marker>();
    Destroy(w, &going);  // gone at the end of the frame

    EXPECT_EQ(FindObjectOfType<Marker>(w), kept);
    EXPECT_EQ(FindObjectOfType<Marker>(w), w.FindObjectOfType<Marker>());
    const std::vector<Marker*> all = FindObjectsOfType<Marker>(w);
    EXPECT_EQ(all, w.FindObjectsOfType<Marker>());
    EXPECT_EQ(all, (std::vector<Marker*>{going.GetComponent<Marker>(), kept}));
    w.Step();
    EXPECT_EQ(FindObjectsOfType<Marker>(w), (std::vector<Marker*>{kept}));
}
