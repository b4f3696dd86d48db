/*
 * Pins down how the engine files, finds and ends services. A service goes in under the type named
 * in the call, as a shared pointer through provide or as a reference through addSystem, and comes
 * back by that type through service, which throws when there is none, or findService, which gives
 * null. Farewell, Witness and LastLook write to a journal as they end, which turns the order of
 * destruction into something a test can compare.
 */
#include "EngineFixture.h"
#include "ServiceKeyProbe.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Named namespaces, so that the messages spell the types exactly.
namespace ss::testing::services {

struct Clock {
    int id = 0;
};
struct Odometer {
    int id = 0;
};
namespace north {
struct Sign {
    int id = 0;
};
}  // namespace north
namespace south {
struct Sign {
    int id = 0;
};
}  // namespace south
template <typename Unit>
struct Gauge {
    int id = 0;
};
struct Dial {
    virtual ~Dial() = default;
    int id = 0;
};
struct DigitalDial : Dial {};

class Probe : public EngineSystem {};
class SpecialProbe : public Probe {};

}  // namespace ss::testing::services

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using namespace services;

using EngineServicesTest = EngineFixture;

TEST_F(EngineServicesTest, AProvidedServiceIsFoundByItsType) {
    EXPECT_EQ(engine.findService<Clock>(), nullptr);
    auto clock = std::make_shared<Clock>();
    engine.provide<Clock>(clock);
    EXPECT_EQ(&engine.service<Clock>(), clock.get());
    EXPECT_EQ(engine.findService<Clock>(), clock.get());
    // Asking for a const type finds a service provided as changeable; the reverse is refused in
    // the read-only test below.
    EXPECT_EQ(engine.findService<const Clock>(), clock.get());
}

TEST_F(EngineServicesTest, AMissingServiceIsAnErrorNamingItsType) {
    EXPECT_THAT([&] { engine.service<Clock>(); },
                ThrowsMessage<std::logic_error>(HasSubstr("no ss::testing::services::Clock service")));
    // The backends' shorthands read the same table.
    EXPECT_THAT([&] { engine.store(); }, ThrowsMessage<std::logic_error>(HasSubstr("no ss::PrefsStore service")));
    EXPECT_THAT([&] { engine.culture(); }, ThrowsMessage<std::logic_error>(HasSubstr("no ss::Culture service")));
}

TEST_F(EngineServicesTest, TypesNeverShareAnEntry) {
    auto clock = std::make_shared<Clock>(Clock{1});
    auto odometer = std::make_shared<Odometer>(Odometer{2});
    auto northSign = std::make_shared<north::Sign>(north::Sign{3});
    auto southSign = std::make_shared<south::Sign>(south::Sign{4});
    auto metric = std::make_shared<Gauge<int>>(Gauge<int>{5});
    auto imperial = std::make_shared<Gauge<long>>(Gauge<long>{6});
    auto digital = std::make_shared<DigitalDial>();
    engine.provide<Clock>(clock);
    engine.provide<Odometer>(odometer);
    engine.provide<north::Sign>(northSign);
    engine.provide<south::Sign>(southSign);
    engine.provide<Gauge<int>>(metric);
    engine.provide<Gauge<long>>(imperial);
    engine.provide<DigitalDial>(digital);

    EXPECT_EQ(engine.service<Clock>().id, 1);
    EXPECT_EQ(engine.service<Odometer>().id, 2);
    EXPECT_EQ(engine.service<north::Sign>().id, 3);
    EXPECT_EQ(engine.service<south::Sign>().id, 4);
    EXPECT_EQ(engine.service<Gauge<int>>().id, 5);
    EXPECT_EQ(engine.service<Gauge<long>>().id, 6);
    // A service is filed under the type the call names, not under its bases.
    EXPECT_EQ(engine.findService<DigitalDial>(), digital.get());
    EXPECT_EQ(engine.findService<Dial>(), nullptr);
}

TEST(ServiceKeyTest, OneKeyPerTypeInTheWholeProgram) {
    EXPECT_NE(serviceIdOf<north::Sign>(), serviceIdOf<south::Sign>());
    EXPECT_NE(serviceIdOf<Gauge<int>>(), serviceIdOf<Gauge<long>>());
    EXPECT_NE(serviceIdOf<Dial>(), serviceIdOf<DigitalDial>());
    EXPECT_EQ(serviceIdOf<const Clock>(), serviceIdOf<Clock>());
    // Two routes to the id of one type have to agree: the template used here and the function from
    // ServiceKeyProbe.h.
    EXPECT_EQ(serviceIdOf<ProbedService>(), probedServiceIdFromAnotherFile());
}

// Records, as it ends, which service of its type the engine then gave out.
struct Farewell {
    Farewell(Engine& engine, std::vector<std::string>& journal, std::string name)
        : engine(engine), journal(journal), name(std::move(name)) {}
    // Runs when the last shared pointer is dropped, so a replaced Farewell queries the engine from
    // within provide, and the table must already give a consistent answer. The fixture declares
    // the journal before the engine, so it outlives the engine and the last Farewell can still
    // write to it.
    ~Farewell() {
        const Farewell* current = engine.findService<Farewell>();
        journal.push_back(name + " ended, the service then: " + (current ? current->name : "none"));
    }
    Engine& engine;
    std::vector<std::string>& journal;
    std::string name;
};

TEST_F(EngineServicesTest, ProvidingAgainReplacesAndLetsGoOfTheOldOne) {
    engine.provide<Farewell>(std::make_shared<Farewell>(engine, journal, "old"));
    // No pointer to the first one is kept here, so the engine's share is the last and replacing it
    // ends the object inside this call.
    engine.provide<Farewell>(std::make_shared<Farewell>(engine, journal, "new"));
    // The old one ends once the table is whole again: it sees its successor, never itself.
    EXPECT_THAT(journal, ElementsAre("old ended, the service then: new"));
    EXPECT_EQ(engine.service<Farewell>().name, "new");
}

TEST_F(EngineServicesTest, AReadOnlyServiceIsNotHandedOutForChange) {
    auto clock = std::make_shared<const Clock>(Clock{7});
    engine.provide<const Clock>(clock);
    EXPECT_EQ(engine.service<const Clock>().id, 7);
    // Throws instead of giving null: the entry exists, and null would say that it does not.
    EXPECT_THAT([&] { engine.findService<Clock>(); }, ThrowsMessage<std::logic_error>(HasSubstr("read-only")));
    EXPECT_THAT([&] { engine.service<Clock>(); }, ThrowsMessage<std::logic_error>(HasSubstr("read-only")));
}

TEST_F(EngineServicesTest, ANullServiceIsRefused) {
    EXPECT_THROW(engine.provide<Clock>(nullptr), std::invalid_argument);
    EXPECT_EQ(engine.findService<Clock>(), nullptr);
}

TEST_F(EngineServicesTest, ASystemIsTheServiceOfItsTypeWhileItIsInTheFrame) {
    Probe probe;
    engine.addSystem(probe);
    EXPECT_EQ(engine.findService<Probe>(), &probe);
    engine.removeSystem(probe);
    EXPECT_EQ(engine.findService<Probe>(), nullptr);
    {
        // No removeSystem here: the system goes out of scope while still in the frame, and the
        // lookup after the block has to give null and not a dangling pointer.
        Probe shortLived;
        engine.addSystem(shortLived);
        EXPECT_EQ(engine.findService<Probe>(), &shortLived);
    }
    EXPECT_EQ(engine.findService<Probe>(), nullptr);
}

TEST_F(EngineServicesTest, AStandInSystemIsAddedAsTheTypeItStandsFor) {
    SpecialProbe standIn;
    engine.addSystem<Probe>(standIn);
    EXPECT_EQ(engine.findService<Probe>(), &standIn);
    EXPECT_EQ(engine.findService<SpecialProbe>(), nullptr);
}

TEST_F(EngineServicesTest, ASystemLeavingDoesNotTakeItsSuccessorAlong) {
    Probe first;
    Probe second;
    engine.addSystem(first);
    engine.addSystem(second);
    EXPECT_EQ(engine.findService<Probe>(), &second);
    // The entry for Probe now belongs to second, so removing first must compare the object and not
    // just clear the type's entry.
    engine.removeSystem(first);
    EXPECT_EQ(engine.findService<Probe>(), &second);
}

TEST_F(EngineServicesTest, ASystemTheEngineHoldsStaysHeldWhenItJoinsOrLeavesTheFrame) {
    auto held = std::make_shared<Probe>();
    const std::weak_ptr<Probe> watch = held;
    engine.provide<Probe>(held);
    engine.addSystem(*held);
    // From here the engine's share alone keeps the probe alive, so the weak pointer shows whether
    // joining or leaving the frame dropped it.
    held.reset();
    ASSERT_FALSE(watch.expired());
    // The temporary from lock() lives until the end of the statement, so the reference stays valid
    // during the call even if the engine lets go.
    engine.removeSystem(*watch.lock());
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(engine.findService<Probe>(), watch.lock().get());
}

// Says when it ends.
template <int N>
struct Witness {
    explicit Witness(std::vector<std::string>& journal) : journal(journal) {}
    ~Witness() { journal.push_back("service " + std::to_string(N) + " ended"); }
    std::vector<std::string>& journal;
};

class LastLook : public Behaviour<LastLook> {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void onDestroy() override {
        // Finding Witness<1>, the first service provided and so the last to end, shows that
        // components may still use services while the engine takes its scene down.
        journal->push_back(engine().findService<Witness<1>>() ? "the scene ended, services there" : "no services");
    }
};

TEST(EngineServicesEndTest, ServicesEndAfterTheScenesInTheReverseOrderProvided) {
    std::vector<std::string> journal;
    Log log;
    log.setLevel(Log::Level::Silent);
    {
        // The inner block ends the engine before the checks, while the journal and the log,
        // declared outside it, are still alive. The scene goes first, then services 3, 2 and 1, so
        // a later service can still rely on an earlier one as it ends.
        Engine engine(log, 1, {});
        engine.provide<Witness<1>>(std::make_shared<Witness<1>>(journal));
        engine.provide<Witness<2>>(std::make_shared<Witness<2>>(journal));
        engine.provide<Witness<3>>(std::make_shared<Witness<3>>(journal));
        engine.scene().createObject("Watcher").addComponent<LastLook>().journal = &journal;
    }
    EXPECT_THAT(journal, ElementsAre("the scene ended, services there", "service 3 ended", "service 2 ended",
                                     "service 1 ended"));
}

}  // namespace
}  // namespace ss::testing
