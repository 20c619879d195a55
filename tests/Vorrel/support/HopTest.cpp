#include "Vorrel/support/Hop.h"

#include <gmock/gmock.h>

#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

TEST(Hop, AnswersOnTheMainThreadInOrderAndOnlyToLivingOwners) {
    SerialQueue queue("test");
    const QObject survivor;
    auto casualty = std::make_unique<QObject>();
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> answers;

    for (int i = 0; i < 4; ++i) {
        const auto work = [=] { return std::this_thread::get_id() == mainThread ? -1 : i; };
        hop(queue, i == 1 ? casualty.get() : &survivor, work, [&](int answer) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answers.push_back(answer);
        });
    }
    casualty.reset();

    ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
    EXPECT_THAT(answers, testing::ElementsAre(0, 2, 3));
}

}  // namespace
}  // namespace vorrel
