/*
 * Checks how handles find live objects and stop finding dead ones. Objects are made directly,
 * without an engine: each holds a slot in a process-wide table from construction to destruction,
 * and its handle pairs that slot with a generation. A Ref goes through the table on each read and
 * does not keep its object alive, which is why it can turn to null.
 */
#include "engine/core/ObjectRegistry.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class Plain : public Object {
public:
    const std::string& Name() const override { return name_; }

private:
    std::string name_ = "plain";
};

TEST(ObjectRegistryTest, AReleasedSlotIsTakenAgainUnderANewGeneration) {
    auto first = std::make_unique<Plain>();
    const Ref<Plain> stale(first.get());
    // Copied out while the object still exists, since it is compared after the object is gone.
    const ObjectHandle old = first->Handle();
    ASSERT_EQ(stale.Get(), first.get());
    first.reset();
    EXPECT_EQ(stale.Get(), nullptr);
    // No other Object may be made between the reset above and this line, or it would take the
    // freed slot instead.
    const Plain second;
    EXPECT_EQ(second.Handle().slot, old.slot) << "the slot released last is taken first";
    EXPECT_NE(second.Handle().generation, old.generation);
    EXPECT_EQ(stale.Get(), nullptr) << "a handle to the slot's old object never names the new one";
    EXPECT_EQ(Ref<const Plain>(&second).Get(), &second);
}

TEST(ObjectRegistryTest, HandlesThatNameNothingResolveToNone) {
    const Plain live;
    const ObjectHandle handle = live.Handle();
    const ObjectHandle none[] = {
        {},                                   // a default handle
        {0, 1},                               // the slot that is never held
        {handle.slot, handle.generation + 1}, // a generation not yet given
        {0xFFFFFFF0u, 1},                     // far past the table (a script can write any pair)
    };
    for (const ObjectHandle& h : none) {
        EXPECT_EQ(ObjectRegistry::Resolve(h), nullptr) << h.slot << ", " << h.generation;
    }
    EXPECT_EQ(ObjectRegistry::Resolve(handle), &live);
}

TEST(ObjectRegistryTest, HandlesKeepResolvingWhileTheTableGrows) {
    // Other objects may be alive in the process, so the counts are compared with this starting
    // value and not with zero.
    const std::size_t before = ObjectRegistry::LiveCount();
    std::vector<std::unique_ptr<Plain>> objects;
    std::vector<Ref<Plain>> refs;
    for (int i = 0; i < 5000; ++i) {
        objects.push_back(std::make_unique<Plain>());
        refs.emplace_back(objects.back().get());
    }
    EXPECT_EQ(ObjectRegistry::LiveCount(), before + objects.size());
    // Checked only after all 5000 are made, so that the earliest handles have lived through any
    // growth of the table.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ASSERT_EQ(refs[i].Get(), objects[i].get()) << i;
    }
    objects.clear();
    EXPECT_EQ(ObjectRegistry::LiveCount(), before);
    for (const Ref<Plain>& ref : refs) {
        ASSERT_EQ(ref.Get(), nullptr);
    }
}

} // namespace
