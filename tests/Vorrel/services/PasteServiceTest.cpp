#include "Vorrel/services/PasteService.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "Vorrel/services/GlobalHotkeyService.h"
#include "base/Strings.h"
#include "platform/x11/HotkeyGrabs.h"
#include "platform/x11/SyntheticKeyboard.h"
#include "platform/x11/WindowFocus.h"
#include "tests/support/Samples.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/desktop/Keyboard.h"
#include "tests/support/images/SampleImages.h"
#include "tests/support/qt_main/LogLines.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using enum PasteResult;
using enum PasteDeliveryResult;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

struct Pasting : testing::Test {
    explicit Pasting(bool windowManager = true) : desktop({.windowManager = windowManager, .tray = false}) {
        makeService(keystroke);
    }

    void makeService(const PasteKeystroke& keys) {
        service.emplace(SystemClipboardWriter(pasteboard, registry), keys,
                        PasteService::Providers{[this](const auto&) { return imageFile.value(); },
                                                [this](const auto&) { return graphicFiles; }});
    }

    PasteResult copy(const Clip& clip) {
        return replyOf<PasteResult>([&](auto reply) { service->copy(clip, reply); });
    }
    PasteResult paste(const Clip& clip, std::optional<ClipTransform> transform = {}, bool richText = true) {
        return replyOf<PasteResult>([&](auto reply) { service->paste(clip, transform, richText, reply); });
    }
    PasteDeliveryResult deliver(std::optional<WindowHandle> target) {
        return replyOf<PasteDeliveryResult>([&](auto reply) { service->deliverDeferredPaste(target, reply); });
    }

    /// A window of this process, in front as the launcher would be.
    WindowHandle showOwnWindow() {
        const xcb_window_t window = xcb_generate_id(own);
        xcb_create_window(own, XCB_COPY_FROM_PARENT, window, own.root(), 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        own.setProperty(window, own.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL,
                        std::vector<std::uint32_t>{std::uint32_t(getpid())});
        xcb_map_window(own, window);
        own.sync();
        desktop.activate(WindowHandle(window));
        keyboard.watch(WindowHandle(window));
        return WindowHandle(window);
    }

    Desktop desktop;
    Keyboard keyboard;
    x11::Connection own;
    Pasteboard pasteboard;
    PasteboardWriteRegistry registry;
    Workspace workspace;
    WindowFocus focus{workspace};
    SyntheticKeyboard synthetic;
    HotkeyGrabs grabs;
    const PasteKeystroke keystroke = PasteKeystroke::system(workspace, focus, synthetic, grabs);
    std::optional<Bytes> imageFile;
    RichObjectData graphicFiles;
    std::optional<PasteService> service;
};

Clip imageClip(const std::string& fileName) {
    return share({.kind = ClipboardItemKind::image, .image = ClipboardImageDetails{.fileName = fileName}});
}

TEST_F(Pasting, WritesTextRichPlainOrTransformedAsItsOwn) {
    ClipboardItem item = textItem("  café \n");
    item.richText = {"{\\rtf1 caf}", "<b>café</b>"};
    const Clip clip = share(item);

    EXPECT_EQ(copy(clip), copied);
    EXPECT_TRUE(registry.contains(pasteboard.changeCount()));
    EXPECT_EQ(desktop.paste(), item.plainText);
    EXPECT_EQ(desktop.paste("text/rtf"), item.richText->rtf);
    EXPECT_EQ(desktop.paste("text/html"), item.richText->html);

    EXPECT_EQ(paste(clip, {}, false), pasteRequested);
    EXPECT_THAT(desktop.clipboardTargets(), Not(Contains("text/html")));

    EXPECT_EQ(paste(clip, ClipTransform::trimmed), pasteRequested);
    EXPECT_EQ(desktop.paste(), "café");
    EXPECT_THAT(desktop.clipboardTargets(), Not(Contains("text/html")));

    EXPECT_EQ(replyOf<PasteResult>([&](auto reply) { service->pasteReviewedText("one", reply); }), pasteRequested);
    EXPECT_EQ(desktop.paste(), "one");
    EXPECT_EQ(replyOf<PasteResult>([&](auto reply) { service->copyReviewedText("two", reply); }), copied);
    EXPECT_EQ(desktop.paste(), "two");
    EXPECT_TRUE(registry.contains(pasteboard.changeCount()));
}

TEST_F(Pasting, WritesImagesGraphicsAndFilesUnchanged) {
    constexpr PixelSize size{64, 64};
    for (const auto& [name, target, file] : {std::tuple{"a.png", "image/png", samplePng(size)},
                                             {"a.jpg", "image/jpeg", sampleJpeg(size)},
                                             {"a.heic", "image/heic", sampleHeic(size)},
                                             {"a.unknown", "image/tiff", sampleTiff(size)}}) {
        imageFile = file;
        EXPECT_EQ(paste(imageClip(name), ClipTransform::trimmed), pasteRequested);
        EXPECT_EQ(desktop.paste(target), file);
        const Bytes png = desktop.paste("image/png").value();
        EXPECT_EQ(detectImageFormat(png), ImageFormat::png);
        EXPECT_TRUE(decodeImage(png) == decodeImage(file)) << name;
    }

    graphicFiles = {{"com.adobe.pdf", samplePdf(size)}, {"public.utf8-plain-text", "caption"}};
    EXPECT_EQ(copy(share({.kind = ClipboardItemKind::graphic})), copied);
    EXPECT_EQ(desktop.paste("application/pdf"), graphicFiles[0].second);
    EXPECT_EQ(desktop.paste(), "caption");

    // A text field gets the paths; as plain text, that is all there is.
    const Clip files = share({.kind = ClipboardItemKind::file, .fileReferences = {{"/tmp/a b"}, {"/c"}}});
    EXPECT_EQ(copy(files), copied);
    EXPECT_EQ(desktop.paste("text/uri-list"), "file:///tmp/a%20b\r\nfile:///c\r\n");
    EXPECT_EQ(desktop.paste(), "/tmp/a b\n/c");
    EXPECT_EQ(paste(files, {}, false), pasteRequested);
    EXPECT_EQ(desktop.paste(), "/tmp/a b\n/c");
    EXPECT_THAT(desktop.clipboardTargets(), Not(Contains("text/uri-list")));
    EXPECT_THAT(desktop.clipboardTargets(), Not(Contains("x-special/gnome-copied-files")));
}

TEST_F(Pasting, LeavesTheClipboardAloneWhenThereIsNothingToWrite) {
    desktop.copy("before");
    const Clip graphic = share({.kind = ClipboardItemKind::graphic});
    EXPECT_EQ(copy(nullptr), noSelection);
    EXPECT_EQ(paste(nullptr), noSelection);
    EXPECT_EQ(paste(imageClip("gone.png")), copyFailed);
    EXPECT_EQ(paste(share({.kind = ClipboardItemKind::file})), copyFailed);
    EXPECT_EQ(copy(graphic), copyFailed);
    graphicFiles = {{"org.example.unheard-of", "bytes"}};
    EXPECT_EQ(copy(graphic), copyFailed);
    EXPECT_EQ(desktop.paste(), "before");
    EXPECT_FALSE(registry.contains(pasteboard.changeCount()));
}

TEST_F(Pasting, ArrivesOnceInAnEditorBehindOurWindow) {
    const Path file = desktop.home() / "letter.txt";
    const WindowHandle editor = desktop.openEditor(file);
    ASSERT_EQ(focus.pasteTarget(), editor);
    const WindowHandle launcher = showOwnWindow();
    EXPECT_EQ(focus.pasteTarget(), editor);
    keyboard.tap({"Caps"});

    ASSERT_EQ(paste(textClip("Dear Zoë")), pasteRequested);
    EXPECT_EQ(deliver(std::nullopt), posted);
    EXPECT_EQ(keyboard.modifiers(), "Caps+");
    keyboard.tap({"Caps"});
    // Saved once the paste has arrived: Mousepad marks the title of a changed file.
    ASSERT_TRUE(waitUntil([&] {
        return desktop.xdotool({"getwindowname", std::to_string(static_cast<std::uint32_t>(editor))}).starts_with('*');
    }));
    keyboard.tap({"Ctrl", "S"});
    EXPECT_TRUE(waitUntil([&] { return !readFile(file).empty(); }));
    EXPECT_EQ(strip(readFile(file)), "Dear Zoë");
    EXPECT_THAT(keyboard.takePresses(), IsEmpty());

    EXPECT_TRUE(focus.activateAndWait(launcher, std::chrono::seconds(30)));
}

TEST_F(Pasting, ArrivesInATerminal) {
    const Path file = desktop.home() / "typed";
    const WindowHandle terminal = desktop.openTerminal("head -n 1 > " + file.string());
    showOwnWindow();
    ASSERT_EQ(paste(textClip("echo hello\n")), pasteRequested);
    EXPECT_EQ(deliver(terminal), posted);
    EXPECT_TRUE(waitUntil([&] { return exists(file) && readFile(file) == "echo hello\n"; }));
}

TEST_F(Pasting, RepeatsUnderHeldModifiersAndLeavesNoneStuck) {
    const ClipboardOwner notes(desktop);
    keyboard.watch(notes.window());
    GlobalHotkeyService hotkeys(grabs, {});
    hotkeys.start();
    int presses = 0;
    QObject::connect(&hotkeys, &GlobalHotkeyService::pressed, [&] { ++presses; });

    keyboard.hold({"Ctrl", "Alt"});
    for (int round = 1; round <= 3; ++round) {
        keyboard.hold({"V"});
        ASSERT_TRUE(runUntil([&] { return presses == round; }));
        EXPECT_EQ(deliver(notes.window()), posted);
        // Longer than it takes a key to start repeating.
        if (round == 1) std::this_thread::sleep_for(std::chrono::seconds(1));
        keyboard.release({"V"});
        EXPECT_THAT(keyboard.takePresses(), ElementsAre("Ctrl+V"));
        EXPECT_EQ(keyboard.modifiers(), "Ctrl+Alt+");
    }
    keyboard.release({"Ctrl", "Alt"});
    EXPECT_EQ(keyboard.modifiers(), "");

    // The server drops a press of a modifier that the XTest keyboard still has down, for other programs too.
    EXPECT_TRUE(runUntil([&] {
        desktop.xdotool({"keydown", "Alt_L"});
        const bool wasTaken = keyboard.modifiers() == "Alt+";
        desktop.xdotool({"keyup", "Alt_L"});
        return wasTaken;
    }));
    EXPECT_EQ(presses, 3);
}

TEST_F(Pasting, LeavesNoModifierStuckWhenTheUserLetsGoMeanwhile) {
    const ClipboardOwner notes(desktop);
    for (int round = 0; round < 150; ++round) {
        keyboard.hold({"Alt"});
        std::jthread user([&] { keyboard.release({"Alt"}); });
        std::this_thread::sleep_for(std::chrono::microseconds(round * 15));
        ASSERT_EQ(synthetic.sendPaste(PasteChord::controlV), PasteSending::sent);
        user.join();
        ASSERT_TRUE(waitUntil([&] { return keyboard.modifiers().empty(); })) << round;
    }
}

TEST_F(Pasting, TheKeystrokeFollowsTheLayoutAndPassesOurOwnShortcuts) {
    const ClipboardOwner notes(desktop);
    keyboard.watch(notes.window());
    GlobalHotkeyService hotkeys(grabs, {.open = {9, HotkeyCombination::control, "V"}});
    hotkeys.start();
    ASSERT_TRUE(hotkeys.isRegistered());

    for (const auto& [layout, press] : {std::pair{"us", "Ctrl+V"}, {"us(dvorak)", "Ctrl+."}, {"ru", "Ctrl+V"}}) {
        ASSERT_TRUE(outputOf({"setxkbmap", layout}));
        EXPECT_EQ(deliver(notes.window()), posted);
        EXPECT_THAT(keyboard.takePresses(), ElementsAre(press)) << layout;
    }
}

TEST_F(Pasting, SaysWhyNothingWasSentWhenTheKeymapHasNoControlKey) {
    const ClipboardOwner notes(desktop);
    keyboard.watch(notes.window());
    ASSERT_TRUE(outputOf({"sh", "-c", R"(xkbcomp -xkb "$DISPLAY" - | sed 's/\[ *Control_L *\]/[ NoSymbol ]/' |
                                         xkbcomp - "$DISPLAY" 2>/dev/null)"}));
    LogLines log;
    EXPECT_EQ(deliver(notes.window()), eventPostFailed);
    EXPECT_THAT(log.take(), ElementsAre("app.vorrel.PasteService: Could not create the paste keyboard events."));
    EXPECT_THAT(keyboard.takePresses(), IsEmpty());
}

TEST_F(Pasting, OnlyCopiesWhileAnotherProgramHoldsTheKeyboard) {
    const ClipboardOwner notes(desktop);
    keyboard.watch(notes.window());
    keyboard.seize();
    EXPECT_EQ(paste(textClip("secret")), copiedSecureInput);
    EXPECT_EQ(deliver(notes.window()), secureInput);
    EXPECT_EQ(desktop.paste(), "secret");
    EXPECT_THAT(keyboard.takePresses(), IsEmpty());

    PasteKeystroke untrusted = keystroke;
    untrusted.isAccessibilityTrusted = [] { return false; };
    makeService(untrusted);
    EXPECT_EQ(paste(textClip("other")), copiedNeedsPermission);
    EXPECT_EQ(deliver(notes.window()), missingAccessibility);
    EXPECT_EQ(desktop.paste(), "other");

    keyboard.giveBack();
    makeService(keystroke);
    EXPECT_EQ(deliver(notes.window()), posted);
}

TEST_F(Pasting, TypesNothingWithoutAnotherProgramsWindow) {
    EXPECT_EQ(deliver(std::nullopt), targetUnavailable);

    std::optional<ClipboardOwner> notes(desktop);
    const WindowHandle closed = focus.pasteTarget().value();
    const WindowHandle launcher = showOwnWindow();
    notes.reset();
    ASSERT_TRUE(waitUntil([&] { return !workspace.applicationOf(closed); }));

    ASSERT_EQ(paste(textClip("kept")), pasteRequested);
    EXPECT_EQ(deliver(closed), targetUnavailable);
    EXPECT_EQ(deliver(launcher), targetUnavailable);
    EXPECT_EQ(deliver(std::nullopt), targetUnavailable);
    EXPECT_THAT(keyboard.takePresses(), IsEmpty());
    EXPECT_EQ(desktop.paste(), "kept");
}

TEST_F(Pasting, ReportsFailureOnceTheServerIsGone) {
    const ClipboardOwner notes(desktop);
    desktop.killServer();
    EXPECT_EQ(paste(textClip("late")), copyFailed);
    EXPECT_EQ(deliver(notes.window()), targetUnavailable);
    EXPECT_EQ(synthetic.sendPaste(PasteChord::controlV), PasteSending::failed);
    EXPECT_EQ(grabs.replace({{.keyCode = 9, .control = true}}), HotkeyRefusal{0});
}

struct PastingWithoutAWindowManager : Pasting {
    PastingWithoutAWindowManager() : Pasting(false) {}
};

TEST_F(PastingWithoutAWindowManager, MovesTheFocusItself) {
    const ClipboardOwner notes(desktop);
    keyboard.watch(notes.window());
    showOwnWindow();
    EXPECT_EQ(deliver(notes.window()), posted);
    EXPECT_TRUE(focus.hasFocus(notes.window()));
    EXPECT_THAT(keyboard.takePresses(), ElementsAre("Ctrl+V"));
}

}  // namespace
}  // namespace vorrel
