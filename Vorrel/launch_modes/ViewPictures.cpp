#include "Vorrel/launch_modes/ViewPictures.h"

#include <QPainter>

#include "Vorrel/launch_modes/SampleOnboarding.h"
#include "Vorrel/launch_modes/SeededLauncher.h"
#include "Vorrel/launch_modes/ThrowAwayPreferences.h"
#include "Vorrel/launcher/views/ClipPreviewPopover.h"
#include "Vorrel/launcher/views/ClipRowView.h"
#include "Vorrel/menu_bar/CommandCenterView.h"
#include "Vorrel/menu_bar/CommandCenterViewModel.h"
#include "Vorrel/plating/PlateRenderer.h"
#include "Vorrel/settings/PlatePreview.h"
#include "Vorrel/settings/ScreenshotsSettingsView.h"
#include "Vorrel/settings/SettingsTabBar.h"
#include "Vorrel/settings/SettingsView.h"
#include "Vorrel/settings/StudioSettingsView.h"
#include "Vorrel/support/QtBitmap.h"

namespace vorrel {
namespace {

ClipboardItem sampleGraphic() {
    const QImage page = sampleScreenshot(1);
    return {.id = Uuid::random(),
            .kind = ClipboardItemKind::graphic,
            .preview = "PDF · 48 KB",
            .createdAt = WallClock::now(),
            .richObject = ClipboardRichObjectDetails{.thumbnailPNG = encodePng(page),
                                                     .representations = {{"com.adobe.pdf", "sample.pdf", 48'000}},
                                                     .primaryUTI = "com.adobe.pdf",
                                                     .pixelWidth = page.width(),
                                                     .pixelHeight = page.height()}};
}

class SampleRows : public QWidget {
public:
    SampleRows() { setFixedSize(640, static_cast<int>(clips_.size()) * ClipRowView::height); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const ui::Canvas canvas(painter, palette());
        for (int row = 0; row < std::ssize(clips_); ++row) {
            const ClipRowView view{
                .item = clips_[row], .isSelected = row == 0, .quickPasteIndex = row + 1, .showsPreviewHint = row == 0};
            view.paint(canvas, {0, row * ClipRowView::height, width(), ClipRowView::height});
        }
    }

private:
    Clips clips_{makeSeedClip("Thanks for the notes.\nI will send the new draft on Friday."),
                 makeSeedClip("https://example.com/field-guide"), makeSeedClip("#245FF7"), share(sampleGraphic())};
};

template <typename Value>
auto always(Value value) {
    return [value] { return value; };
}

CommandCenterViewModel::Providers sampleProviders() {
    const HotkeyConfiguration shortcuts;
    ApplicationDiagnosticsSnapshot diagnostics;
    diagnostics.clipboard.itemCount = 248;
    diagnostics.clipboard.databaseBytes = 2'400'000;
    diagnostics.clipboard.secretsProtected = 3;
    return {.diagnostics = always(diagnostics),
            .requestDiagnosticsRefresh = [](const auto& reply) { reply(); },
            .memoryBytes = always(24'000'000),
            .keeperCount = [](const auto& reply) { reply(12); },
            .excludedAppCount = always(2),
            .isCapturePaused = always(false),
            .isAccessibilityTrusted = always(true),
            .openShortcut = always(shortcuts[HotkeyRole::openHistory].displayString()),
            .pasteNextShortcut = always(shortcuts[HotkeyRole::pasteNext].displayString()),
            .pauseShortcut = always(shortcuts[HotkeyRole::pauseCapture].displayString()),
            .capturePlateShortcut = always(shortcuts[HotkeyRole::capturePlate].displayString()),
            .stackSnapshot = always(PasteStackSnapshot{}),
            .storageHealth = StorageHealth::healthy,
            .isUpdateConfigured = always(false),
            .canCheckForUpdates = always(false),
            .internetSockets = always(0)};
}

/// Saves `page` in the size that the settings window gives it.
void saveSettingsPage(const PictureFolder& folder, const std::string& name, QWidget&& page) {
    const int tabBarHeight = SettingsTabBar(SettingsTab::general).sizeHint().height();
    page.setFixedSize(SettingsView::preferredWidth, SettingsView::preferredHeight - tabBarHeight);
    folder.saveLightAndDark(name, page);
}

}  // namespace

void renderOnboardingSteps(const PictureFolder& folder) {
    SampleOnboarding guide;
    int number = 0;
    for (const OnboardingStep step : allOnboardingSteps) {
        guide.state.setStep(step);
        folder.save("onboarding-" + std::to_string(++number), guide.controller.window());
    }
}

void renderGraphicPreview(const PictureFolder& folder) {
    ClipPreviewPopover preview(sampleGraphic());
    folder.saveLightAndDark("graphic-preview", preview);
}

void renderClipRowHint(const PictureFolder& folder) {
    SampleRows rows;
    folder.saveLightAndDark("clip-rows", rows);
}

void renderStudioPage(const PictureFolder& folder) {
    saveSettingsPage(folder, "studio", StudioSettingsView());
}

void renderTabBar(const PictureFolder& folder) {
    SettingsTabBar tabBar(SettingsTab::general);
    tabBar.setFixedWidth(SettingsView::preferredWidth);
    folder.saveLightAndDark("tab-bar", tabBar);
}

void renderScreenshotsSettings(const PictureFolder& folder) {
    ThrowAwayPreferences preferences;
    saveSettingsPage(folder, "screenshots-settings", ScreenshotsSettingsView(preferences.get()));
}

void renderMarketingAssets(const PictureFolder& folder) {
    CommandCenterViewModel model({}, sampleProviders());
    model.refresh();
    CommandCenterView commandCenter(model);
    folder.saveLightAndDark("command-center", commandCenter);

    ThrowAwayPreferences preferences;
    PlateStyle style = preferences.get().plateStyle();
    style.scale = 1;
    folder.save("plate", PlateRenderer::render(sampleScreenshot(4), style));
}

}  // namespace vorrel
