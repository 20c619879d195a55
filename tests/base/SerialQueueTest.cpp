#include "base/SerialQueue.h"

#include <gmock/gmock.h>

namespace vorrel {
namespace {

TEST(SerialQueue, RunsEverythingInOrderBeforeItEnds) {
    std::vector<int> order;
    {
        SerialQueue queue("test");
        queue.post([&, owned = std::make_unique<int>(1)] { order.push_back(*owned); });
        EXPECT_THROW(queue.await([] { throw std::logic_error("passed on"); }), std::logic_error);
        EXPECT_EQ(queue.await([&] { return order.size(); }), 1);
        queue.post([&] { queue.post([&] { order.push_back(2); }); });
    }
    EXPECT_THAT(order, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace vorrel
