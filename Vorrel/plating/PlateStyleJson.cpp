#include "Vorrel/plating/PlateStyleJson.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/Overloaded.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

using Json = nlohmann::json;

constexpr std::array directionNames{"vertical", "horizontal", "diagonal"};

Json choice(const char* name, const Json::object_t& fields = {}) {
    return {{name, fields}};
}

/// The one of `names` that is a key of `json`.
std::string caseOf(const Json& json, std::span<const char* const> names) {
    const auto isKey = [&](const char* name) { return json.contains(name); };
    if (std::ranges::count_if(names, isKey) != 1) {
        throw Json::type_error::create(302, "Invalid number of keys found, expected one.", &json);
    }
    return *std::ranges::find_if(names, isKey);
}

}  // namespace

void to_json(Json& json, GradientDirection direction) {
    json = choice(directionNames.at(static_cast<std::size_t>(direction)));
}

void from_json(const Json& json, GradientDirection& direction) {
    direction = static_cast<GradientDirection>(indexOf(directionNames, caseOf(json, directionNames)).value());
}

void to_json(Json& json, const MeshSpec& mesh) {
    json = {{"base", mesh.base}, {"points", mesh.points}, {"vignette", mesh.vignette}, {"noise", mesh.noise}};
    if (mesh.linear) json["linear"] = *mesh.linear;
}

void from_json(const Json& json, MeshSpec& mesh) {
    mesh = {.base = json.at("base"),
            .points = json.at("points"),
            .vignette = json.at("vignette"),
            .noise = json.at("noise")};
    if (const Json linear = json.value("linear", Json()); !linear.is_null()) mesh.linear = linear.get<LinearWash>();
}

void to_json(Json& json, const PlateBackdrop& backdrop) {
    json =
        std::visit(Overloaded{
                       [](const PlateColor& color) {
                           return choice("solid", {{"_0", color}});
                       },
                       [](const GradientBackdrop& gradient) {
                           return choice("gradient",
                                         {{"_0", gradient.first}, {"_1", gradient.second}, {"_2", gradient.direction}});
                       },
                       [](const MeshSpec& mesh) {
                           return choice("mesh", {{"_0", mesh}});
                       },
                       [](AutoBackdrop) { return choice("auto"); },
                   },
                   backdrop);
}

void from_json(const Json& json, PlateBackdrop& backdrop) {
    const std::string name = caseOf(json, std::array{"solid", "gradient", "mesh", "auto"});
    const Json& fields = json.at(name);
    if (name == "solid") backdrop = fields.at("_0").get<PlateColor>();
    if (name == "gradient") backdrop = GradientBackdrop{fields.at("_0"), fields.at("_1"), fields.at("_2")};
    if (name == "mesh") backdrop = fields.at("_0").get<MeshSpec>();
    if (name == "auto") backdrop = AutoBackdrop{};
}

void to_json(Json& json, const PlateAspect& aspect) {
    json = aspect ? Json{{"ratio", *aspect}} : choice("auto");
}

void from_json(const Json& json, PlateAspect& aspect) {
    aspect.reset();
    if (caseOf(json, std::array{"ratio", "auto"}) == "ratio") aspect = json.at("ratio").get<PlateRatio>();
}

}  // namespace vorrel
