#pragma once

#include <QColor>
#include <QPixmap>

#include <array>
#include <stdexcept>
#include <string_view>

class QPainter;

namespace vorrel::ui {

struct Glyph {
    std::string_view name;
    char16_t code;
    /// The font has this shape only solid, and we draw its edge.
    bool isHollow = false;
};

/// Each comment is the glyph's name in the Material Icons font.
inline constexpr auto glyphs = std::to_array<Glyph>({
    {"app", 0xE069},                                      // web_asset
    {"arrow.right.circle.fill", 0xEAAA},                  // arrow_circle_right
    {"arrow.triangle.2.circlepath", 0xE627},              // sync
    {"calendar", 0xE935},                                 // calendar_today
    {"camera.viewfinder", 0xE3B4},                        // center_focus_strong
    {"checkmark", 0xE5CA},                                // check
    {"checkmark.circle", 0xE92D},                         // check_circle_outline
    {"checkmark.circle.fill", 0xE86C},                    // check_circle
    {"checkmark.seal.fill", 0xEF76},                      // verified
    {"checkmark.shield.fill", 0xE8E8},                    // verified_user
    {"chevron.down", 0xE5CF},                             // expand_more
    {"chevron.left.forwardslash.chevron.right", 0xE86F},  // code
    {"chevron.up", 0xE5CE},                               // expand_less
    {"clock.arrow.circlepath", 0xE889},                   // history
    {"command", 0xE312},                                  // keyboard
    {"curlybraces", 0xEAD3},                              // data_object
    {"curlybraces.square", 0xEAD3},                       // data_object
    {"doc.on.clipboard", 0xE14F},                         // content_paste
    {"doc.on.clipboard.fill", 0xE85D},                    // assignment
    {"doc.richtext", 0xE7C8},                             // interests
    {"doc.text", 0xE8D2},                                 // subject
    {"doc.text.magnifyingglass", 0xF02F},                 // manage_search
    {"exclamationmark.triangle", 0xF083},                 // warning_amber
    {"exclamationmark.triangle.fill", 0xE002},            // warning
    {"externaldrive.badge.exclamationmark", 0xF057},      // sd_card_alert
    {"folder", 0xE2C8},                                   // folder_open
    {"gearshape.fill", 0xE8B8},                           // settings
    {"info.circle", 0xE88F},                              // info_outline
    {"key", 0xE0DA},                                      // vpn_key
    {"line.3.horizontal.decrease", 0xE152},               // filter_list
    {"link", 0xE157},                                     // link
    {"lock.shield", 0xE32A},                              // security
    {"magnifyingglass", 0xE8B6},                          // search
    {"network.badge.shield.half.filled", 0xE62F},         // vpn_lock
    {"paintpalette.fill", 0xE40A},                        // palette
    {"pause.circle", 0xE036},                             // pause_circle_outline
    {"pause.fill", 0xE034},                               // pause
    {"photo", 0xE3F4},                                    // image
    {"pin", 0xF10D, true},                                // push_pin
    {"pin.fill", 0xF10D},                                 // push_pin
    {"power", 0xE8AC},                                    // power_settings_new
    {"record.circle.fill", 0xE837},                       // radio_button_checked
    {"return", 0xE31B},                                   // keyboard_return
    {"shield.slash", 0xE9D4},                             // remove_moderator
    {"shippingbox", 0xE156},                              // inbox
    {"shippingbox.fill", 0xE1A1},                         // inventory_2
    {"sparkles", 0xE65F},                                 // auto_awesome
    {"square.3.layers.3d.top.filled", 0xE53B},            // layers
    {"square.stack.3d.up", 0xE53B, true},                 // layers
    {"square.stack.3d.up.fill", 0xE53B},                  // layers
    {"text.bubble", 0xE0CB},                              // chat_bubble_outline
    {"trash", 0xE92E},                                    // delete_outline
    {"xmark", 0xE5CD},                                    // close
    {"xmark.circle", 0xE888},                             // highlight_off
    {"xmark.circle.fill", 0xE5C9},                        // cancel
});

/// A small picture, by name. A name that the table lacks doesn't compile.
class Symbol {
public:
    consteval Symbol(const char* name) : glyph_(find(name)) {}
    constexpr explicit Symbol(const Glyph& glyph) : glyph_(glyph) {}

    /// The side of the square that a symbol takes beside text of `size`.
    static int side(double size) { return 2 * qRound(size * 0.62); }

    QPixmap pixmap(int side, const QColor& color, qreal pixelRatio) const;

    /// Paints it to go with text of `size`, centred in `frame` on whole pixels.
    void paint(QPainter& painter, const QRect& frame, double size, const QColor& color) const;

    bool operator==(const Symbol& other) const { return glyph_.name == other.glyph_.name; }

private:
    static constexpr Glyph find(std::string_view name) {
        for (const Glyph& glyph : glyphs) {
            if (glyph.name == name) return glyph;
        }
        throw std::invalid_argument("no such symbol");
    }

    Glyph glyph_;
};

}  // namespace vorrel::ui
