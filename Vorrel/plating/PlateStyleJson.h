#pragma once

#include <nlohmann/json.hpp>

#include "Vorrel/plating/PlateStyle.h"

// The JSON form of a style and its parts. A choice is an object with exactly one key that names a case; other keys are
// ignored. Reading throws nlohmann::json::exception for any other choice, a missing field or a value of the wrong type.
namespace vorrel {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlateColor, red, green, blue, alpha)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LinearStop, color, location)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LinearWash, stops, angleDegrees)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MeshPoint, color, x, y, radius, opacity)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlateRatio, width, height)

void to_json(nlohmann::json& json, GradientDirection direction);
void to_json(nlohmann::json& json, const MeshSpec& mesh);
void to_json(nlohmann::json& json, const PlateBackdrop& backdrop);
void to_json(nlohmann::json& json, const PlateAspect& aspect);
void from_json(const nlohmann::json& json, GradientDirection& direction);
void from_json(const nlohmann::json& json, MeshSpec& mesh);
void from_json(const nlohmann::json& json, PlateBackdrop& backdrop);
void from_json(const nlohmann::json& json, PlateAspect& aspect);

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlateStyle, backdrop, paddingFraction, cornerRadiusFraction, shadowOpacity, aspect,
                                   scale)

}  // namespace vorrel
