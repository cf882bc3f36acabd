// Engine services: every one is made at engine start in the documented order, their hooks run in
// that order, and asking for one that was never made is an error, not a silent creation.

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformService.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiRaycaster.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/appplatform/AppPlatform.h"
#include "sdk/camrig/VirtualCameraRegistry.h"
#include "sdk/consent/ConsentService.h"
#include "sdk/social/SocialService.h"
#include "sdk/spline/RoadRibbonRegistry.h"
#include "sdk/tween/TweenSystem.h"
#include "sdk/vehicle/CarRegistry.h"
#include "tests/support/EngineTest.h"

#ifdef SANDLINE_HAS_FRONTEND
#include "frontend/render/DustTrail.h"
#include "frontend/render/TyreMarks.h"
#endif

#include <cmath>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace {

// Compared element by element with ServiceOrder(), so a service added to the engine or moved in
// its start order must be added or moved here too. One test uses the list whole, one as the front
// part of a longer list and one for its size.
const std::vector<std::type_index> kEngineOwn{
    typeid(PlatformService),           typeid(PhysicsWorld),  typeid(UiRaycaster),     typeid(UiNavigator),
    typeid(AudioClipLibrary),          typeid(AudioSystem),   typeid(MaterialLibrary), typeid(RenderSystem),
    typeid(AnimatorControllerLibrary), typeid(AnimatorSystem)};

// Writes each hook it gets into a shared log, with how far the device clock had moved (in whole
// milliseconds since the probe was made) when the frame started.
template <char Name>
class Probe final : public EngineService {
public:
    Probe(Engine& engine, std::vector<std::string>& log)
        : engine_(engine), log_(log), made_(engine.GetService<PlatformService>().device().UtcNowSeconds()) {}
    void OnFrameStart(double) override {
        const double moved = engine_.GetService<PlatformService>().device().UtcNowSeconds() - made_;
        // The difference of two double readings need not be exactly 0.02, so it is rounded to
        // whole milliseconds: 0.0199999 still gives "+20 ms" and the text can be compared exactly.
        log_.push_back(std::string(1, Name) + " start at +" + std::to_string(std::lround(moved * 1000.0)) +
                       " ms");
    }
    void OnFixedStep(double) override { log_.push_back(std::string(1, Name) + " fixed"); }
    void OnDraw() override { log_.push_back(std::string(1, Name) + " draw"); }
    void OnFrameEnd() override { log_.push_back(std::string(1, Name) + " end"); }

private:
    Engine& engine_;
    // Held by reference so that the test can read what the hooks wrote. The vector must therefore
    // outlive every hook call.
    std::vector<std::string>& log_;
    double made_;
};

// A service that overrides only OnDraw, and keeps the override private.
class DrawsOnly final : public EngineService {
public:
    // The tests pass only the log to AddService, and AddService puts the engine in front. A
    // service class added this way needs an Engine& as its first constructor parameter, even if it
    // ignores it.
    DrawsOnly(Engine&, std::vector<std::string>& log) : log_(log) {}

private:
    // A virtual call through EngineService reaches this override whatever its access here. Code
    // that named DrawsOnly::OnDraw from outside the class would not be allowed to, so finding
    // overrides that way would miss it.
    void OnDraw() override { log_.push_back("C draw"); }
    std::vector<std::string>& log_;
};

// A service that gets its only hook, OnFrameEnd, from a class between it and EngineService.
class EndsInItsBase : public EngineService {
public:
    explicit EndsInItsBase(std::vector<std::string>& log) : log_(log) {}
    // In C++ the type of &EndsThroughItsBase::OnFrameEnd is a pointer to a member of
    // EndsInItsBase, the class that declares it. Override detection that expects the service's own
    // class in that type would miss this hook.
    void OnFrameEnd() override { log_.push_back("D end"); }

private:
    std::vector<std::string>& log_;
};
class EndsThroughItsBase final : public EndsInItsBase {
public:
    EndsThroughItsBase(Engine&, std::vector<std::string>& log) : EndsInItsBase(log) {}
};

// Works on the engine that EngineTest provides, on which the installers of the layers above have
// already run.
class EngineServicesTest : public EngineTest {};

// An engine as the engine alone builds it, without the installers of the layers above.
class BareEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process and the tests below read its last entry, so what
        // earlier tests logged must not remain.
        Log::Reset();
        Log::SetStderrSink(false);
    }
};

TEST_F(BareEngineTest, MakesItsOwnServicesInTheirOrderAndNoneOfTheLayersAbove) {
    Engine bare;
    EXPECT_EQ(bare.ServiceOrder(), kEngineOwn);
    // FindService answers null for a service that is not there, whereas GetService treats the same
    // case as an error.
    EXPECT_EQ(bare.FindService<TweenSystem>(), nullptr);
}

TEST_F(EngineServicesTest, TheInstallersAddTheSdksThenTheFrontEndAfterTheEnginesOwn) {
    std::vector<std::type_index> expected = kEngineOwn;
    // The std::type_index wrappers are needed: typeid yields a std::type_info, which cannot be
    // copied into a braced list.
    for (std::type_index sdk :
         {std::type_index(typeid(TweenSystem)), std::type_index(typeid(AnalyticsService)),
          std::type_index(typeid(SocialService)), std::type_index(typeid(VirtualCameraRegistry)),
          std::type_index(typeid(CarRegistry)), std::type_index(typeid(RoadRibbonRegistry)),
          std::type_index(typeid(AppPlatform)), std::type_index(typeid(ConsentService)),
          std::type_index(typeid(AdNetwork))}) {
        expected.push_back(sdk);
    }
#ifdef SANDLINE_HAS_FRONTEND
    // Ten engine services and nine from the SDKs give 19 entries. A build with the front end
    // expects these two after them, 21 in all.
    expected.emplace_back(typeid(TyreMarks));
    expected.emplace_back(typeid(DustTrail));
#endif
    EXPECT_EQ(engine().ServiceOrder(), expected);
}

TEST_F(EngineServicesTest, HooksRunInCreationOrderAfterTheDeviceHasMoved) {
    std::vector<std::string> log;
    engine().AddService<Probe<'A'>>(log);
    // Each letter makes a separate class, so A and B count as two services. Two probes with the
    // same letter would be the same service added twice.
    engine().AddService<Probe<'B'>>(log);
    engine().Step(0.02); // exactly one fixed step
    // The engine finishes one hook for all services before it begins the next hook. Step(0.02)
    // moves the clock by 20 ms, and A, the first probe to start, already sees the full 20, so the
    // clock moved before any probe's start hook.
    EXPECT_EQ(log, (std::vector<std::string>{"A start at +20 ms", "B start at +20 ms", "A fixed", "B fixed",
                                             "A draw", "B draw", "A end", "B end"}));
}

TEST_F(EngineServicesTest, AServiceGetsEveryHookItsClassOverridesWhereverTheOverrideIs) {
    std::vector<std::string> log;
    engine().AddService<Probe<'A'>>(log);
    engine().AddService<DrawsOnly>(log);
    engine().AddService<EndsThroughItsBase>(log);
    engine().AddService<Probe<'B'>>(log);
    engine().Step(0.02);
    // C and D were added between A and B, and they keep that place in the phases they take part
    // in: C between A and B in draw, D between them in end. They leave no trace in the other
    // phases.
    EXPECT_EQ(log, (std::vector<std::string>{"A start at +20 ms", "B start at +20 ms", "A fixed", "B fixed",
                                             "A draw", "C draw", "B draw", "A end", "D end", "B end"}));
}

TEST_F(BareEngineTest, AskingForAServiceThatWasNeverMadeIsAnError) {
    Engine bare;
#ifdef NDEBUG
    // With NDEBUG defined, assertions are compiled out, so the error shows as a logged message
    // followed by an exception. Without it the process dies, which the other branch checks.
    EXPECT_THROW(bare.GetService<TweenSystem>(), std::logic_error);
    ASSERT_FALSE(Log::History().empty());
    EXPECT_NE(Log::History().back().message.find("no TweenSystem service"), std::string::npos);
#else
    // The threadsafe style runs the test program afresh for the dying child instead of only
    // forking, which matters if threads are already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(bare.GetService<TweenSystem>(), "never added");
#endif
}

} // namespace

namespace {

TEST_F(BareEngineTest, AddingAServiceTwiceKeepsTheFirst) {
    Engine bare;
    std::vector<std::string> log;
#ifdef NDEBUG
    Probe<'A'>& first = bare.AddService<Probe<'A'>>(log);
    Probe<'A'>& second = bare.AddService<Probe<'A'>>(log);
    // The second call hands back the service made by the first, so a caller still gets a usable
    // reference. The order grows by one entry, from 10 to 11, and not by two.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(bare.ServiceOrder().size(), kEngineOwn.size() + 1);
    ASSERT_FALSE(Log::History().empty());
    EXPECT_NE(Log::History().back().message.find("added twice"), std::string::npos);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first add stays outside EXPECT_DEATH, so that only the second one can be what ends the
    // process.
    bare.AddService<Probe<'A'>>(log);
    EXPECT_DEATH(bare.AddService<Probe<'A'>>(log), "only once");
#endif
}

} // namespace
