// The pending-wait set against a reference set: ids coming and going in long runs, so the table grows, fills
// with the places of removed ids and is cleaned, and keeps answering as the reference does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "Platform/Core/IdSet.h"

namespace {

TEST(IdSet, AnswersAsAnOrdinarySetThroughGrowthRemovalsAndCleaning) {
    Platform::IdSet ids;
    std::set<std::uint64_t> reference;
    std::mt19937_64 random(11);
    std::uint64_t next = 0;
    std::vector<std::uint64_t> live;
    for (int step = 0; step < 200000; ++step) {
        // Mostly new ids (as waits are made) and removals of live ones, now and then a stale or repeated one.
        const auto roll = random() % 10;
        if (roll < 5 || live.empty()) {
            const std::uint64_t id = ++next;
            ASSERT_TRUE(ids.insert(id));
            reference.insert(id);
            live.push_back(id);
        } else if (roll < 9) {
            const std::size_t k = random() % live.size();
            ASSERT_EQ(ids.erase(live[k]), 1u);
            reference.erase(live[k]);
            live[k] = live.back();
            live.pop_back();
        } else {
            const std::uint64_t id = 1 + random() % next;
            ASSERT_EQ(ids.contains(id), reference.count(id) == 1) << id;
            ASSERT_EQ(ids.insert(id), reference.insert(id).second) << "a repeated insert changes nothing";
            if (reference.count(id) && std::find(live.begin(), live.end(), id) == live.end()) live.push_back(id);
            ASSERT_EQ(ids.erase(id + next), 0u) << "an id never given";
        }
        ASSERT_EQ(ids.size(), reference.size());
    }
    for (std::uint64_t id = 1; id <= next; ++id)
        ASSERT_EQ(ids.contains(id), reference.count(id) == 1) << id;
    ids.clear();
    EXPECT_EQ(ids.size(), 0u);
    EXPECT_FALSE(ids.contains(next));
    EXPECT_TRUE(ids.insert(next));
}

} // namespace
