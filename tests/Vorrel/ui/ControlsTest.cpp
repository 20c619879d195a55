#include <gmock/gmock.h>
#include <xcb/xcb.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
#include <QWindow>

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/ApplicationIconCache.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/KeyRepeatFilter.h"
#include "Vorrel/ui/Menu.h"
#include "Vorrel/ui/NumberField.h"
#include "Vorrel/ui/Symbol.h"
#include "Vorrel/ui/TextAreas.h"
#include "tests/support/Samples.h"
#include "tests/support/TemporaryDirectory.h"

namespace vorrel {
namespace {

TEST(KeyNames, SpellsModifiersInTheDesktopsOrder) {
    EXPECT_EQ(KeyNames::shortcut(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier, "C"),
              "Super+Ctrl+Alt+Shift+C");
    EXPECT_EQ(KeyNames::shortcut(QKeyCombination(KeyNames::command, Qt::Key_Return)), "Ctrl+Enter");
}

TEST(Symbol, EveryNameDrawsSomething) {
    for (const ui::Glyph& glyph : ui::glyphs) {
        const QImage image = ui::Symbol(glyph).pixmap(16, Qt::black, 2).toImage();
        ASSERT_EQ(image.size(), QSize(32, 32));
        int inked = 0;
        for (int pixel = 0; pixel < 32 * 32; ++pixel) inked += qAlpha(image.pixel(pixel % 32, pixel / 32)) > 127;
        EXPECT_GT(inked, 30) << glyph.name;
    }
}

// A warning badge drawn beside its object falls apart at notice size into a dot and a mark; one shape holding the mark
// stays one thing.
TEST(Symbol, TheStorageWarningIsOneShapeAtNoticeSize) {
    const QImage image = ui::Symbol("externaldrive.badge.exclamationmark").pixmap(16, Qt::black, 1).toImage();
    std::vector<bool> seen(16 * 16);
    const auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 16 && y < 16 && qAlpha(image.pixel(x, y)) > 127;
    };
    int shapes = 0;
    for (int start = 0; start < 16 * 16; ++start) {
        if (seen[start] || !inked(start % 16, start / 16)) continue;
        ++shapes;
        std::vector<int> open{start};
        seen[start] = true;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int x = at % 16 + dx;
                const int y = at / 16 + dy;
                if (inked(x, y) && !seen[y * 16 + x]) {
                    seen[y * 16 + x] = true;
                    open.push_back(y * 16 + x);
                }
            }
        }
    }
    EXPECT_EQ(shapes, 1);
}

TEST(ApplicationIconCache, FindsInstalledIconsAndRemembersMisses) {
    const TemporaryDirectory data;
    const auto install = [&](const std::string& name) {
        for (const char* folder : {"applications", "pixmaps"}) std::filesystem::create_directory(data / folder);
        writeFileAtomically(data / "applications" / (name + ".desktop"),
                            "[Desktop Entry]\nType=Application\nName=A\nIcon=" + name + "\n");
        appMarkIcon().pixmap(32).save((data / "pixmaps" / (name + ".png")).c_str());
    };
    install("early");
    ApplicationIconCache cache({data.path()});
    EXPECT_FALSE(cache.icon("early").isNull());
    EXPECT_EQ(cache.icon("early").cacheKey(), cache.icon("early").cacheKey());
    EXPECT_TRUE(cache.icon(std::nullopt).isNull());
    EXPECT_TRUE(cache.icon("../pixmaps/early").isNull());
    EXPECT_TRUE(cache.icon("late").isNull());
    install("late");
    EXPECT_TRUE(cache.icon("late").isNull());
}

TEST(TextViewer, CopiesALongLineWithoutTheBreaksItShowsItWith) {
    const std::string text = repeated("word ", 900) + "\n\n" + repeated("a👩‍🚀", 1500) + "\nab" +
                             repeated("👩‍🚀", 500) + "\n<b>end</b>";
    ui::TextViewer viewer(text, ui::body);
    EXPECT_GT(viewer.blockCount(), 8);
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.text().count("👩"), block.text().count("👩‍🚀"));
    }
    viewer.selectAll();
    viewer.copy();
    EXPECT_EQ(toUtf8(QApplication::clipboard()->text()), text);
}

TEST(TextEditor, ChangesOnlyWhatWasEdited) {
    ui::TextEditor editor("one\u00A0two\r\nthree", ui::body);
    EXPECT_EQ(editor.editedText(), std::nullopt);
    editor.insertPlainText("zero\n");
    EXPECT_EQ(editor.editedText(), "zero\r\none\u00A0two\r\nthree");
    editor.undo();
    EXPECT_EQ(editor.editedText(), std::nullopt);
}

TEST(Menu, AnEntrysKeyChoosesItOnce) {
    int chosen = 0;
    QWidget owner;
    auto* menu = new ui::Menu({{"R&D", [&] { ++chosen; }, QKeyCombination(KeyNames::command, Qt::Key_P)}}, &owner);
    EXPECT_EQ(menu->actions().front()->text(), "R&&D\tCtrl+P");
    menu->popup({});
    for (const bool isRepeat : {true, false}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, KeyNames::command, {}, isRepeat);
        QApplication::sendEvent(menu, &press);
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(menu->isVisible());
}

/// Writes down each press it is given, and whether it came as a repeat.
struct KeyWindow : QWindow {
    void keyPressEvent(QKeyEvent* event) override { presses += event->isAutoRepeat() ? "repeat " : "press "; }
    std::string presses;
};

/// The keyboard's, in milliseconds.
constexpr std::uint32_t repeatDelay = 400;

TEST(KeyRepeatFilter, MarksTheRepeatsThatQtMissedAndDropsThoseFromBeforeTheFocus) {
    KeyWindow window;
    ui::KeyRepeatFilter filter(nullptr, [] { return repeatDelay; });
    window.installEventFilter(&filter);
    const auto send = [&](QEvent::Type type, quint64 time) {
        QKeyEvent event(type, Qt::Key_Return, {}, 36, 0, 0);
        event.setTimestamp(time);
        QApplication::sendEvent(&window, &event);
    };
    const auto repeat = [&](quint64 time) {
        for (const auto type : {QEvent::KeyRelease, QEvent::KeyPress}) send(type, time);
    };
    send(QEvent::KeyPress, 100);
    repeat(500);
    repeat(530);
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&window, &focusIn);
    repeat(560);
    send(QEvent::KeyRelease, 590);
    send(QEvent::KeyPress, 591);
    send(QEvent::KeyRelease, 600);
    // The key went down again elsewhere, and Qt never noticed that the focus had left.
    repeat(1500);
    EXPECT_EQ(window.presses, "press repeat repeat press ");
}

TEST(KeyRepeatFilter, TakesTwoPressesAtOneTimeForARepeatOnlyOnceTheKeyHasBeenHeldLongEnough) {
    // As a program that types sends them, and as the server repeats a held key; Qt guesses from their times alone.
    KeyWindow window;
    int delaysAsked = 0;
    ui::KeyRepeatFilter filter(nullptr, [&] {
        ++delaysAsked;
        return repeatDelay;
    });
    window.installEventFilter(&filter);
    constexpr xcb_keycode_t escape = 9;
    const auto send = [&](std::uint8_t type, xcb_timestamp_t time, bool qtSaysRepeat) {
        xcb_key_press_event_t native{.response_type = type, .detail = escape, .time = time};
        filter.nativeEventFilter("xcb_generic_event_t", &native, nullptr);
        QKeyEvent event(type == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Escape, {}, escape, 0, 0,
                        {}, qtSaysRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(&window, &event);
    };
    send(XCB_KEY_PRESS, 100, false);
    // Pressed again at once, and then held from 499 on.
    for (const xcb_timestamp_t time : {100, 499, 899, 940, 980, 1020}) {
        send(XCB_KEY_RELEASE, time, true);
        send(XCB_KEY_PRESS, time, true);
    }
    EXPECT_EQ(window.presses, "press press press repeat repeat repeat repeat ");
    // The server is asked until the key is known to be held, by the filter's reading of Qt's events and of its own.
    EXPECT_EQ(delaysAsked, 2 * 3);
}

TEST(KeyRepeatFilter, TakesAPressWithoutATimeForARepeatOnlyIfQtSaysSo) {
    // So a screen reader's bridge hands every key on, after the reader has seen it.
    KeyWindow window;
    ui::KeyRepeatFilter filter;
    window.installEventFilter(&filter);
    const auto send = [&](QEvent::Type type, bool isRepeat = false) {
        QKeyEvent event(type, Qt::Key_Delete, {}, 119, 0, 0, {}, isRepeat);
        QApplication::sendEvent(&window, &event);
    };
    const auto tap = [&] {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) send(type);
    };
    const auto repeat = [&] {
        for (const auto type : {QEvent::KeyRelease, QEvent::KeyPress}) send(type, true);
    };
    tap();
    tap();
    send(QEvent::KeyPress);
    repeat();
    send(QEvent::KeyRelease);
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&window, &focusIn);
    repeat();
    EXPECT_EQ(window.presses, "press press press repeat ");
}

TEST(KeyRepeatFilter, MatchesEachPressThatABridgePassesOnWithWhatTheServerSaidOfIt) {
    KeyWindow window;
    ui::KeyRepeatFilter filter(nullptr, [] { return repeatDelay; });
    window.installEventFilter(&filter);
    constexpr xcb_keycode_t delete_ = 119;
    const auto server = [&](std::uint8_t type, xcb_timestamp_t time) {
        xcb_key_press_event_t event{.response_type = type, .detail = delete_, .time = time};
        filter.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    };
    const auto bridged = [&](QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_Delete, {}, delete_, 0, 0);
        QApplication::sendEvent(&window, &event);
    };
    // Held, then pressed again; Qt caught none of the repeats, and the bridge hands all on after the server is done.
    server(XCB_KEY_PRESS, 100);
    for (const xcb_timestamp_t time : {700, 740}) {
        server(XCB_KEY_RELEASE, time);
        server(XCB_KEY_PRESS, time);
    }
    server(XCB_KEY_RELEASE, 760);
    server(XCB_KEY_PRESS, 800);
    server(XCB_KEY_RELEASE, 820);
    for (int press = 0; press < 4; ++press) {
        bridged(QEvent::KeyPress);
        bridged(QEvent::KeyRelease);
    }
    EXPECT_EQ(window.presses, "press repeat repeat press ");
}

TEST(AccessibleText, IsTheWordsOfATooltipThatShowsAsMarkup) {
    const QString words = "Kept in /home/someone/<Maccy & Co>/Storage.sqlite";
    const std::vector<std::pair<const char*, std::function<void(QWidget&)>>> orders{
        {"tooltip, then name",
         [&](QWidget& widget) {
             ui::setPlainToolTip(widget, words);
             ui::describe(widget, "Import");
         }},
        {"name, then tooltip",
         [&](QWidget& widget) {
             ui::describe(widget, "Import");
             ui::setPlainToolTip(widget, words);
         }},
        {"own tooltip, then name",
         [&](QWidget& widget) {
             widget.setToolTip(ui::plainToolTip(words));
             ui::describe(widget, "Import");
         }},
    };
    for (const auto& [order, describe] : orders) {
        QWidget widget;
        describe(widget);
        const QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&widget);
        EXPECT_EQ(element->text(QAccessible::Name), "Import") << order;
        EXPECT_EQ(element->text(QAccessible::Description), words) << order;
        EXPECT_EQ(widget.toolTip(), ui::plainToolTip(words)) << order;
    }

    QWidget widget;
    ui::describe(widget, "Import", "Reads the file once");
    ui::setPlainToolTip(widget, words);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description), "Reads the file once");
}

TEST(NumberField, IsReadAsOneRunOfTextWhereEachCharacterIs) {
    std::vector<std::int64_t> commits;
    ui::NumberField field([&](std::int64_t value) { commits.push_back(value); });
    field.showValue(500);
    field.show();
    // Qt places a field's text only as it paints it.
    field.grab();
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&field);
    QAccessibleTextInterface* text = element->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(element->role(), QAccessible::EditableText);
    ASSERT_EQ(toUtf8(text->text(0, text->characterCount())), "500");
    for (int offset = 0; offset <= 3; ++offset) {
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->attributes(offset, &start, &end), "");
        EXPECT_EQ(std::pair(start, end), std::pair(0, 3)) << offset;
    }
    // Right-aligned, each digit left of the next, and found again where it is drawn.
    const QRect frame(field.mapToGlobal(QPoint()), field.size());
    for (int offset = 0; offset < 3; ++offset) {
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(frame.contains(character)) << offset;
        EXPECT_GT(character.width(), 0);
        if (offset > 0) {
            EXPECT_EQ(character.left(), text->characterRect(offset - 1).right() + 1);
        }
        EXPECT_EQ(text->offsetAtPoint(character.topLeft() + QPoint(1, 1)), offset);
    }
    EXPECT_GT(text->characterRect(2).right(), frame.center().x());
    // So is every other field of ours, the search field among them.
    ui::TextField search("Search clipboard", ui::TextField::Look::bare);
    search.setText("ones");
    QAccessibleTextInterface* searchText = QAccessible::queryAccessibleInterface(&search)->textInterface();
    int start = -1;
    int end = -1;
    searchText->attributes(2, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 4));

    // Edits from assistive technology pass the field's own checks, and count once editing ends.
    element->editableTextInterface()->replaceText(0, 1, "x");
    element->editableTextInterface()->replaceText(0, 1, "4");
    EXPECT_EQ(toUtf8(field.text()), "400");
    EXPECT_TRUE(commits.empty());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
    QApplication::sendEvent(&field, &enter);
    EXPECT_EQ(commits, std::vector<std::int64_t>{400});
}

TEST(Announcement, WhatIsSaidInOneTurnOrDuringAHoldIsReadAsOneNotification) {
    const auto notificationNamed = [](const char* name) {
        return QAccessible::queryAccessibleInterface(qApp->findChild<QObject*>(name));
    };
    {
        const ui::AnnouncementHold hold;
        // Where the selection is comes last, and only where it ended up.
        ui::announceSelection("one");
        ui::announce("Filters cleared");
        QCoreApplication::processEvents();
        EXPECT_FALSE(notificationNamed("one")) << "said while held";
        ui::announceSelection("two");
        ui::announce("Keepers");
    }
    QCoreApplication::processEvents();
    const QAccessibleInterface* notification = notificationNamed("Filters cleared. Keepers. two");
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), "Filters cleared. Keepers. two");

    // A reader may still ask for the words of a few before.
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7"}) {
        ui::announce(text);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(notificationNamed("Filters cleared. Keepers. two"));
    ui::announce("8");
    QCoreApplication::processEvents();
    EXPECT_FALSE(notificationNamed("Filters cleared. Keepers. two"));
    EXPECT_TRUE(notificationNamed("1"));
}

}  // namespace
}  // namespace vorrel
