#pragma once

#include <QScrollArea>

#include <vector>

#include "Vorrel/services/Preference.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/NoticeLine.h"

// The parts that every page of the settings is made of.
namespace vorrel {

/// A heading above two columns of sections. It scrolls only if the window is too small for them.
class SettingsPage : public QScrollArea {
protected:
    using Sections = std::vector<ui::LayoutItem>;

    void compose(const QString& title, const QString& detail, Sections left, Sections right, int leftWidth);

    /// Reads again what may have changed without a signal. Called whenever the page comes before the user's eyes.
    virtual void refresh() {}

    bool event(QEvent* event) override;
};

/// How something turned out, under the section where it was done. Hidden until there is something to say.
///
/// A page shows the outcome of its last action only, so when one of its notices speaks or is cleared, the others of
/// that page fall silent.
class SettingsNotice : public NoticeLine {
public:
    SettingsNotice();

    void inform(const QString& message) { say({"info.circle", Ink::secondary, message}); }
    void succeed(const QString& message) { say({"checkmark.circle.fill", Ink::success, message}); }
    void warn(const QString& message) { say({"exclamationmark.triangle.fill", Ink::danger, message}); }
    /// For an action whose outcome needs no words.
    void clear() { silencePageOf(this); }

    /// After an action on that widget's page that shows no notice: earlier outcomes no longer hold.
    static void silencePageOf(QWidget* widget);

private:
    void say(const Content& content);
};

/// A titled card of rows with lines between them, and `notes` below it.
QLayout* settingsSection(const QString& title, const std::vector<ui::LayoutItem>& rows,
                         const std::vector<ui::LayoutItem>& notes = {});

/// The room between a card's edge and what a row shows.
inline constexpr QMargins settingsRowMargins = ui::padding(12, 8);

/// What a control is for, with the control at the end of the line. `detail` may be empty.
QLayout* settingsRow(const QString& title, const QString& detail, const ui::LayoutItem& control);

/// A row with a switch that shows and changes `preference`.
QLayout* switchRow(const QString& title, const QString& detail, Preference<bool>& preference);

/// Small print, on as many lines as it needs.
ui::Label* finePrint(const QString& text);

/// Calls `show` with the value of `preference`, now and after each change, for as long as `owner` lives.
template <typename Value, typename Show>
void follow(const Preference<Value>& preference, const QObject* owner, Show show) {
    show(preference.get());
    preference.onChange(owner, std::move(show));
}

}  // namespace vorrel
