#include "Vorrel/services/HotkeyCombination.h"

#include <gmock/gmock.h>

#include <QKeyEvent>

#include "Vorrel/services/HotkeyConfiguration.h"

namespace vorrel {
namespace {

using Keys = HotkeyCombination;

TEST(HotkeyCombination, IsSpelledInThisDesktopsKeys) {
    EXPECT_EQ((Keys{35, 0x1E0000, "P"}.displayString()), "Super+Ctrl+Alt+Shift+P");
    EXPECT_EQ((Keys{36, Keys::control, "↩"}.displayString()), "Ctrl+Enter");
    EXPECT_THAT((Keys{24, Keys::option | Keys::shift, "+"}.keyNames()), testing::ElementsAre("Alt", "Shift", "+"));
    EXPECT_EQ(hotkeyRoleNamed("capturePlateArea"), HotkeyRole::capturePlateArea);
    EXPECT_EQ(hotkeyRoleNamed("capture"), std::nullopt);
}

TEST(HotkeyCombination, IsRecordedFromAKeyPress) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        std::optional<Keys> recorded;
    } cases[] = {
        {Qt::Key_C, Qt::MetaModifier | Qt::ShiftModifier, 54, HotkeyConfiguration{}.open},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, 0, HotkeyConfiguration{}.capturePlateArea},
        {Qt::Key_F5, Qt::AltModifier, 71, Keys{96, Keys::option, "F5"}},
        {Qt::Key_Return, Qt::ControlModifier, 0, Keys{36, Keys::control, "↩"}},
        {Qt::Key_Backtab, Qt::ShiftModifier, 23, Keys{48, Keys::shift, "⇥"}},
        {Qt::Key_Odiaeresis, Qt::ControlModifier, 47, Keys{41, Keys::control, "Ö"}},
        {Qt::Key_7, Qt::ControlModifier | Qt::KeypadModifier, 79, Keys{89, Keys::control, "7"}},
        {Qt::Key_Control, Qt::ControlModifier, 37, std::nullopt},
        {Qt::Key_Dead_Acute, Qt::ControlModifier, 21, std::nullopt},
        {Qt::Key_VolumeUp, Qt::ControlModifier, 123, std::nullopt},
    };
    for (const auto& each : cases) {
        const QKeyEvent event(QEvent::KeyPress, each.key, each.modifiers, each.scanCode, 0, 0);
        EXPECT_EQ(Keys::initFromEvent(event), each.recorded) << each.key;
    }
}

}  // namespace
}  // namespace vorrel
