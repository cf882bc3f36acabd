// A global float's handle reads what its name reads, however the handle and the value came to be.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct HandleCase {
    const char* name;
    // Called inside the test body, after the fixture is set up: the table itself is built before
    // any test runs and must not touch the shader globals.
    std::function<Shader::FloatHandle()> take; // takes the handle, setting values around it
    float expected;
};

void PrintTo(const HandleCase& c, std::ostream* out) {
    *out << c.name;
}

const HandleCase kCases[] = {
    {"SetBeforeTheHandleWasTaken",
     [] {
         Shader::SetGlobalFloat("_Gust", 0.25f);
         return Shader::GlobalFloatHandle("_Gust");
     },
     0.25f},
    {"SetAfterTheHandleWasTaken",
     [] {
         // The handle must read through to the current value: a copy made when it was taken would
         // give 0.25 instead of 1.5.
         Shader::SetGlobalFloat("_Gust", 0.25f);
         const Shader::FloatHandle handle = Shader::GlobalFloatHandle("_Gust");
         Shader::SetGlobalFloat("_Gust", 1.5f);
         return handle;
     },
     1.5f},
    {"NotThereWhenTheHandleWasTakenAndNeverSet", [] { return Shader::GlobalFloatHandle("_NeverSet"); }, 0.0f},
    {"NotThereWhenTheHandleWasTakenAndSetLater",
     [] {
         // No value has been set under this name yet, so the handle must pick up one that is set
         // afterwards.
         const Shader::FloatHandle handle = Shader::GlobalFloatHandle("_LateGust");
         Shader::SetGlobalFloat("_LateGust", -2.0f);
         return handle;
     },
     -2.0f},
    {"OthersAddedAfterTheHandleWasTaken",
     [] {
         Shader::SetGlobalFloat("_M", 3.0f);
         const Shader::FloatHandle handle = Shader::GlobalFloatHandle("_M");
         // Adding 64 more names gives the storage cause to grow; a handle that held on to an
         // entry's old place could then no longer read 3.
         for (int i = 0; i < 64; ++i) {
             Shader::SetGlobalFloat("_Other" + std::to_string(i), static_cast<float>(i));
         }
         return handle;
     },
     3.0f},
};

class ShaderFloatHandleTest : public EngineTest, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(ShaderFloatHandleTest, ReadsTheValueSetLastUnderItsName) {
    const Shader::FloatHandle handle = GetParam().take();
    EXPECT_EQ(handle.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShaderFloatHandleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShaderFloatHandleResetTest, AHandleTakenInAnEarlierEngineReadsZeroAndThenTheNewEnginesValue) {
    Log::Reset();
    Log::SetStderrSink(false);
    auto first = std::make_unique<Engine>();
    Shader::SetGlobalFloat("_Wetness", 0.75f);
    const Shader::FloatHandle handle = Shader::GlobalFloatHandle("_Wetness");
    // The first engine has to be gone before the second is built, while the handle lives on; an
    // inner scope would end the handle too. The handle then reads 0 rather than the old 0.75, and
    // later follows the new engine's 0.5.
    first.reset();
    Engine second;
    EXPECT_EQ(handle.value(), 0.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_Wetness"), 0.0f);
    Shader::SetGlobalFloat("_Wetness", 0.5f);
    EXPECT_EQ(handle.value(), 0.5f);
}

} // namespace
