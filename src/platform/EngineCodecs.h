#pragma once

// Content form of the engine's small value records that components carry as one field.
//
//   "material": {"color": "#E53935"}
//   "lens": {"fieldOfView": 40, "nearClipPlane": 0.3, "gateFit": "Horizontal"}
//
// Keys left out keep their defaults.

#include <tuple>

#include "platform/RecordCodec.h"
#include "platform/Renderer.h"
#include "platform/VirtualCamera.h"

namespace platform {

template <>
struct FieldCodec<Material> : RecordCodec<Material> {
    static constexpr auto members = std::make_tuple(optionalMember("color", &Material::color));
};

template <>
struct FieldCodec<LensSettings> : RecordCodec<LensSettings> {
    static constexpr auto members =
        std::make_tuple(optionalMember("fieldOfView", &LensSettings::fieldOfView),
                        optionalMember("orthographicSize", &LensSettings::orthographicSize),
                        optionalMember("nearClipPlane", &LensSettings::nearClipPlane),
                        optionalMember("farClipPlane", &LensSettings::farClipPlane),
                        optionalMember("dutch", &LensSettings::dutch),
                        optionalMember("lensShift", &LensSettings::lensShift),
                        optionalMember("gateFit", &LensSettings::gateFit),
                        optionalMember("sensorSize", &LensSettings::sensorSize),
                        optionalMember("orthographic", &LensSettings::orthographic),
                        optionalMember("physicalProperties", &LensSettings::physicalProperties));
};

}  // namespace platform
