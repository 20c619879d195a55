#include "Vorrel/plating/BackdropPreset.h"

#include "base/Ranges.h"

namespace vorrel {

const std::vector<BackdropPreset>& BackdropPreset::builtIns() {
    constexpr auto hex = PlateColor::hex;
    static const std::vector<BackdropPreset> presets{
        {"auto", "Auto", AutoBackdrop{}},
        {"cobalt", "Cobalt",
         MeshSpec{.base = hex(0x2A46E8),
                  .points = {{hex(0x8B5CF6), 0.85, 0.08, 0.75, 0.8},
                             {hex(0x14237A), 0.08, 0.95, 0.85, 0.7},
                             {hex(0x60A5FA), 0.12, 0.12, 0.55, 0.45}},
                  .vignette = 0.12,
                  .noise = 0.08}},
        {"sunset", "Sunset",
         MeshSpec{.base = hex(0xFFA99C),
                  .linear = LinearWash{{{hex(0xFFDCA8), 0}, {hex(0xFFA99C), 0.52}, {hex(0xF98CA9), 1}}, 135},
                  .noise = 0.08}},
        {"candy", "Candy",
         MeshSpec{.base = hex(0xFF0065),
                  .linear = LinearWash{{{hex(0xFF6432), 0.128}, {hex(0xFF0065), 0.435}, {hex(0x7B2EFF), 0.843}}, 140},
                  .noise = 0.1}},
        {"dawn", "Dawn",
         MeshSpec{.base = hex(0xF1E6F7),
                  .points = {{hex(0xF4AFE9), 0.29, 0.09, 0.7, 0.75},
                             {hex(0xB7C5F9), 0.74, 0.89, 0.8, 0.7},
                             {hex(0xF9C2D0), 0.51, 0.86, 0.55, 0.55}},
                  .noise = 0.06}},
        {"seaglass", "Sea Glass",
         MeshSpec{.base = hex(0xBFE0CF),
                  .points = {{hex(0x5EEAD4), 0.85, 0.18, 0.65, 0.55},
                             {hex(0x86EFAC), 0.12, 0.82, 0.6, 0.5},
                             {hex(0xBAE6FD), 0.14, 0.14, 0.5, 0.45}},
                  .noise = 0.08}},
        {"aurora", "Aurora",
         MeshSpec{.base = hex(0x0F1B2D),
                  .points = {{hex(0x2DD4BF), 0.18, 0.18, 0.6, 0.5},
                             {hex(0x8B5CF6), 0.85, 0.75, 0.7, 0.5},
                             {hex(0x3B82F6), 0.6, 0.08, 0.5, 0.35}},
                  .vignette = 0.25,
                  .noise = 0.08}},
        {"studio", "Studio",
         MeshSpec{.base = hex(0x0A1122),
                  .points = {{hex(0x23406E), 0.5, 0.38, 0.85, 0.75}, {hex(0x16294B), 0.5, 1.1, 0.55, 0.8}},
                  .vignette = 0.45,
                  .noise = 0.14}},
        {"graphite", "Graphite",
         MeshSpec{.base = hex(0x202020),
                  .linear = LinearWash{{{hex(0x303030), 0}, {hex(0x101010), 1}}, 135},
                  .vignette = 0.2,
                  .noise = 0.12}},
        {"paper", "Paper",
         MeshSpec{
             .base = hex(0xF6F1E7), .points = {{hex(0xFCF8F0), 0.5, 0.3, 0.9, 0.6}}, .vignette = 0.06, .noise = 0.05}},
    };
    return presets;
}

const BackdropPreset* BackdropPreset::lookup(std::string_view id) {
    return findIn(builtIns(), id, &BackdropPreset::id);
}

}  // namespace vorrel
