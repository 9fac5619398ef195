// The customer queue on the shop's own floor: how many come, with which figures and rugs,
// the walk to the line, the counter, rejecting and accepting.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/shop/Consumer.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/ui/ErrorMessagePOP.h"
#include "tests/game/shop/ShopFixture.h"

namespace {
using shoptest::ShopFixture;

struct Queue : ShopFixture {
  // A bare queue with `spawns` spawn positions on the shop floor (no hub needed).
  CustomerSpawnner* MakeQueue(int spawns) {
    CustomerSpawnner* q = nullptr;
    World.CreateObject("Queue", nullptr, [&](rw::SceneObject& o) {
      std::vector<rw::Handle<rw::SceneObject>> at;
      for (int i = 0; i < spawns; ++i) {
        rw::SceneObject* m = World.CreateObject("Spawn" + std::to_string(i), &o);
        m->GetTransform().SetPosition({-5.0f + 0.8f * static_cast<float>(i), 0, -2});
        at.emplace_back(m);
      }
      q = o.AddComponent<CustomerSpawnner>();
      q->SpawnPos = at;
      q->customerPrefabs = {"Shop/Customer0", "Shop/Customer1", "Shop/Customer2",
                            "Shop/Customer3", "Shop/Customer4", "Shop/Customer5"};
    });
    return q;
  }
  std::vector<Consumer*> Line() {
    std::vector<Consumer*> out;
    for (auto& h : CustomerSpawnner::Instance->CustomersList) out.push_back(h.Get());
    return out;
  }
  // Frames until the intake panel is up (at most `seconds`).
  bool WaitForPanel(float seconds) {
    for (int i = 0; i < rwtest::FramesIn(seconds); ++i) {
      if (CustomerRugInfoPanel::instance) return true;
      Frame();
    }
    return static_cast<bool>(CustomerRugInfoPanel::instance);
  }
};

struct SizeCase {
  int HousesDone, SpawnPositions, Customers;
};

TEST_F(Queue, OneCustomerPerDoneHouseUpToTheSpawnPositionsEachADifferentFigure) {
  for (SizeCase c : {SizeCase{5, 3, 3}, SizeCase{1, 3, 1}, SizeCase{0, 3, 0}, SizeCase{2, 6, 2}, SizeCase{6, 6, 6}}) {
    std::fill(Player().HousesCleaned.begin(), Player().HousesCleaned.end(), 0);
    HousesDone(c.HousesDone);
    CustomerSpawnner* q = MakeQueue(c.SpawnPositions);
    EXPECT_EQ(q->maxCustomers, c.Customers) << c.HousesDone << " houses, " << c.SpawnPositions << " places";
    ASSERT_EQ(static_cast<int>(q->activeCustomers.size()), c.Customers);
    std::set<std::string> figures;
    for (size_t i = 0; i < q->activeCustomers.size(); ++i) {
      Consumer* who = q->activeCustomers[i].Get();
      figures.insert(who->Object().Name());
      // Spawned under its own spawn position, with a rug of the player's list.
      EXPECT_EQ(who->GetTransform().Parent(), &q->SpawnPos[i]->GetTransform());
      EXPECT_NE(std::find(Player().Rugs.begin(), Player().Rugs.end(), who->CustomerCarpet), Player().Rugs.end());
      EXPECT_EQ(who->manager.Get(), q);
    }
    EXPECT_EQ(static_cast<int>(figures.size()), c.Customers);
    EXPECT_EQ(q->customerPrefabs.size(), 6u - static_cast<size_t>(c.Customers));
    World.Destroy(&q->Object());
    Frame();
  }
}

TEST_F(Queue, TheHubRefusesTheCallWithNoHouseDone) {
  Canvasmanager* hub = OpenShop();
  rw::LogCapture log;
  hub->CustomerCall();
  EXPECT_FALSE(CustomerSpawnner::Instance);
  ASSERT_TRUE(ErrorMessagePOP::instance);
  EXPECT_EQ(ErrorMessagePOP::instance->errorID, 0);
  EXPECT_EQ(Sounds.back(), 7);
  EXPECT_TRUE(log.Contains("NotEnoughCustomers"));
  EXPECT_TRUE(hub->CustomerButton->ActiveSelf());
}

TEST_F(Queue, CustomersWalkToTheLineAndTheFirstOpensThePanelForItsRug) {
  HousesDone(3);
  Canvasmanager* hub = OpenShop();
  hub->CustomerCall();
  Frame();
  ASSERT_TRUE(CustomerSpawnner::Instance);
  EXPECT_FALSE(hub->CustomerButton->ActiveSelf());
  ASSERT_TRUE(WaitForPanel(25)) << "nobody reached the counter";
  std::vector<Consumer*> line = Line();
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(CustomerSpawnner::Instance->_currentCustomer.Get(), line[0]);
  Seconds(6);
  // The front one stands at the counter while the panel is open, the others at their places.
  for (size_t k = 0; k < line.size(); ++k) {
    EXPECT_TRUE(line[k]->waiting) << k;
    EXPECT_TRUE(line[k]->animator->IsInState("Waiting")) << k;
    const glm::vec3 p = line[k]->GetTransform().Position();
    const glm::vec3 w = CustomerSpawnner::Instance->WaitPosition(k);
    if (k == 0) {
      // The front one stopped where it touched the counter's trigger.
      EXPECT_LT(std::abs(p.x - w.x), 1.1f + 0.25f) << p.x;
      EXPECT_LT(std::abs(p.z - w.z), 1.0f + 0.2f + 0.2f) << p.z;
    } else {
      EXPECT_LT(glm::length(p - w), 1.1f) << k << " at " << p.x << "," << p.z;
    }
  }
  CustomerRugInfoPanel* panel = CustomerRugInfoPanel::instance.Get();
  const auto* surface = line[0]->CustomerCarpet->Object().GetComponent<CarpetHandler>();
  EXPECT_EQ(panel->CarpetName->text, surface->CarpetName);
  EXPECT_EQ(panel->CarpetDefects->text, surface->CarpetDefectDescription);
  EXPECT_EQ(panel->CarpetDescription->text, surface->CarpetStory);
  EXPECT_TRUE(panel->CarpetImage->texture) << "the rug's dirty picture";
  // The counter camera took over from the queue's view.
  EXPECT_TRUE(CustomerSpawnner::Instance->CustomerCamPos->ActiveSelf());
  EXPECT_FALSE(CustomerSpawnner::Instance->CamPos->ActiveSelf());
}

TEST_F(Queue, RejectingMovesTheLineUpAndTheLastRejectClosesTheQueueAfterOneBlend) {
  HousesDone(2);
  Canvasmanager* hub = OpenShop();
  hub->CustomerCall();
  ASSERT_TRUE(WaitForPanel(25));
  std::vector<Consumer*> line = Line();
  ASSERT_EQ(line.size(), 2u);
  // The first opening waits for the camera before the story page.
  CustomerRugInfoPanel* first = CustomerRugInfoPanel::instance.Get();
  EXPECT_FALSE(first->StoryPanel->ActiveSelf());
  Seconds(2.1f);
  EXPECT_TRUE(first->StoryPanel->ActiveSelf());

  rw::Handle<Consumer> gone(line[0]);
  first->Reject();
  EXPECT_EQ(Sounds.back(), 7);
  EXPECT_TRUE(line[0]->RejectedCus);
  EXPECT_FALSE(line[1]->waiting);
  EXPECT_EQ(Line(), std::vector<Consumer*>{line[1]});
  Frame();
  EXPECT_FALSE(CustomerRugInfoPanel::instance);
  // The second walks up and opens the panel for its rug, the story page at once.
  ASSERT_TRUE(WaitForPanel(20));
  EXPECT_EQ(CustomerSpawnner::Instance->_currentCustomer.Get(), line[1]);
  EXPECT_TRUE(CustomerRugInfoPanel::instance->StoryPanel->ActiveSelf());
  Seconds(5);
  EXPECT_FALSE(gone) << "the rejected customer is gone within 5 s";

  CustomerRugInfoPanel::instance->Reject();
  Frame();
  // Back to the main view: the counter camera goes at once, the button after one blend.
  EXPECT_TRUE(hub->PlayerCamera->ActiveSelf());
  ASSERT_TRUE(CustomerSpawnner::Instance);
  EXPECT_FALSE(CustomerSpawnner::Instance->CustomerCamPos->ActiveSelf());
  EXPECT_FALSE(hub->CustomerButton->ActiveSelf());
  Seconds(hub->BlendTime() - 0.2f);
  EXPECT_FALSE(hub->CustomerButton->ActiveSelf());
  Seconds(0.4f);
  EXPECT_TRUE(hub->CustomerButton->ActiveSelf());
  Frame();
  EXPECT_FALSE(CustomerSpawnner::Instance);
  EXPECT_TRUE(World.FindObjectsOfType<Consumer>(true).empty());
}

TEST_F(Queue, ARejectedCustomerPassingTheCounterDoesNotBecomeCurrentAgain) {
  HousesDone(2);
  OpenShop()->CustomerCall();
  ASSERT_TRUE(WaitForPanel(25));
  std::vector<Consumer*> line = Line();
  CustomerRugInfoPanel::instance->Reject();
  CustomerSpawnner::Instance->_currentCustomer.Reset(nullptr);
  rw::Contact counter;
  counter.OtherTag = "Counter";
  line[0]->OnTriggerEnter(counter);
  EXPECT_FALSE(CustomerSpawnner::Instance->_currentCustomer);
  EXPECT_FALSE(line[0]->waiting);
}

TEST_F(Queue, AcceptingLoadsTheCleaningSceneWithThatCustomersRug) {
  HousesDone(1);
  OpenShop()->CustomerCall();
  ASSERT_TRUE(WaitForPanel(25));
  CarpetToolLayerHandlers* rug = Line()[0]->CustomerCarpet.Get();
  Player().CarpetToinst = -1;
  CustomerRugInfoPanel::instance->CleanButton();
  EXPECT_EQ(Player().Rugs[static_cast<size_t>(Player().CarpetToinst)].Get(), rug);
  EXPECT_TRUE(World.IsSceneLoadPending());
}

}  // namespace
