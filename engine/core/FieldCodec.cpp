/*
 * Holds the non-template readers that the FieldCodec specialisations call to turn JSON values into
 * numbers, vectors, colours, rotations and references. They check the shape of a value before
 * taking it and throw FieldError when it does not fit, mostly with KindOf wording what was found.
 * The compound readers build on ReadFloat, so a wrong element inside a vector is reported as a bad
 * number.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>

namespace engine::field_detail {

std::string KindOf(const nlohmann::json& value) {
  // Tested first because is_number is true for real numbers as well.
  if (value.is_number_float()) return "a real number";
  if (value.is_number()) return "a whole number";
  return std::string("a ") + value.type_name();
}

float ReadFloat(const nlohmann::json& value) {
  if (!value.is_number()) throw FieldError("expected a number, got " + KindOf(value));
  return static_cast<float>(value.get<double>());
}

long long ReadWhole(const nlohmann::json& value) {
  if (value.is_number_integer() || value.is_number_unsigned()) return value.get<long long>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // A real number without a fraction counts as whole: 3.0 gives 3, while 3.5 falls through to
    // the error.
    if (std::trunc(d) == d) return static_cast<long long>(d);
  }
  throw FieldError("expected a whole number, got " + KindOf(value));
}

Vector3 ReadVector3(const nlohmann::json& value) {
  if (value.is_array() && value.size() == 3)
    return {ReadFloat(value[0]), ReadFloat(value[1]), ReadFloat(value[2])};
  if (value.is_object()) {
    // Keys left out count as 0, so {"y": 2} gives (0, 2, 0).
    auto part = [&](const char* key) { return value.contains(key) ? ReadFloat(value[key]) : 0.0f; };
    return {part("x"), part("y"), part("z")};
  }
  throw FieldError("expected a vector [x, y, z], got " + KindOf(value));
}

Vector2 ReadVector2(const nlohmann::json& value) {
  if (value.is_array() && value.size() == 2) return {ReadFloat(value[0]), ReadFloat(value[1])};
  if (value.is_object()) {
    auto part = [&](const char* key) { return value.contains(key) ? ReadFloat(value[key]) : 0.0f; };
    return {part("x"), part("y")};
  }
  throw FieldError("expected a vector [x, y], got " + KindOf(value));
}

Color ReadColor(const nlohmann::json& value) {
  if (value.is_string()) {
    if (const auto colour = Color::FromHex(value.get<std::string>())) return *colour;
    throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + value.get<std::string>() +
                     "\"");
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    Color c{ReadFloat(value[0]), ReadFloat(value[1]), ReadFloat(value[2]),
            value.size() == 4 ? ReadFloat(value[3]) : 1.0f};
    // The list form is range-checked, so [255, 0, 0] is refused; with three numbers alpha is 1.
    for (float channel : {c.r, c.g, c.b, c.a})
      if (channel < 0.0f || channel > 1.0f) throw FieldError("a colour's channels run from 0 to 1");
    return c;
  }
  throw FieldError("expected a colour \"#rrggbb\" or [r, g, b, a], got " + KindOf(value));
}

Quaternion ReadQuaternion(const nlohmann::json& value) {
  if (value.is_array() && value.size() == 4)
    return {ReadFloat(value[0]), ReadFloat(value[1]), ReadFloat(value[2]), ReadFloat(value[3])};
  // Must come before the Euler attempt: ReadVector3 ignores "w" and would take x, y and z as
  // degrees.
  if (value.is_object() && value.contains("w")) {
    auto part = [&](const char* key) { return value.contains(key) ? ReadFloat(value[key]) : 0.0f; };
    return {part("x"), part("y"), part("z"), part("w")};
  }
  try {
    return Quaternion::Euler(ReadVector3(value));
  } catch (const FieldError&) {
    // Replaces ReadVector3's message, which would not mention the quaternion form.
    throw FieldError("expected a rotation (Euler degrees [x, y, z] or a quaternion [x, y, z, w]), got " +
                     KindOf(value));
  }
}

bool ReadReference(const nlohmann::json& value, std::string& path, std::string& componentType) {
  if (value.is_null()) return false;
  // The order matters: operator[] on a const value needs a key that exists, so contains is asked
  // first.
  if (!value.is_object() || !value.contains("$ref") || !value["$ref"].is_string())
    throw FieldError("expected a reference {\"$ref\": \"path\"} or null, got " + KindOf(value));
  path = value["$ref"].get<std::string>();
  // Cleared so that a reference without "component" leaves it empty, which the Ref codec takes to
  // mean the field's own type.
  componentType.clear();
  if (value.contains("component")) {
    if (!value["component"].is_string())
      throw FieldError("the \"component\" of a reference must be a type name");
    componentType = value["component"].get<std::string>();
  }
  return true;
}

std::size_t ReadReferenceIndex(const nlohmann::json& value) {
  auto it = value.find("index");
  if (it == value.end()) return 0;
  if (!it->is_number_integer() || it->get<long long>() < 0)
    throw FieldError("the \"index\" of a reference must be a whole number from 0");
  return static_cast<std::size_t>(it->get<long long>());
}

}  // namespace engine::field_detail
