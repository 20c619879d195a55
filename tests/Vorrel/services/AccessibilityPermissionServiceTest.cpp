#include "Vorrel/services/AccessibilityPermissionService.h"

#include <gmock/gmock.h>

#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;

TEST(AccessibilityPermissionService, NoticesAGrantOnceAndGivesUpInTime) {
    bool isTrusted = false;
    int grants = 0;
    AccessibilityPermissionService service([&] { return isTrusted; }, 1ms, 20ms);
    QObject::connect(&service, &AccessibilityPermissionService::granted, [&] { ++grants; });

    EXPECT_FALSE(service.requestAccess());
    ASSERT_TRUE(runUntil([&] { return !service.isWatching(); }));
    EXPECT_EQ(grants, 0);

    service.requestAccess();
    service.requestAccess(true);
    isTrusted = true;
    ASSERT_TRUE(runUntil([&] { return !service.isWatching(); }));
    EXPECT_EQ(grants, 1);

    EXPECT_TRUE(service.requestAccess());
    EXPECT_EQ(grants, 2);
    EXPECT_FALSE(service.isWatching());
}

}  // namespace
}  // namespace vorrel
