#include "presentation/Score.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "platform/Handle.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "presentation/WarningLatch.h"

namespace {

constexpr float kCountUpSeconds = 0.5f;

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

WarningLatch noLabelWarning;

}  // namespace

void Score::AddValue(std::int32_t valueToAdd) {
    const std::int32_t start = scoreValue;
    const std::int32_t target = saturatingAdd(start, valueToAdd);
    scoreValue = target;

    platform::TextLabel* label = getComponent<platform::TextLabel>();
    platform::World* w = world();
    if (!label || !w) {
        noLabelWarning.warn(*this, "The Score on \"" + object().name() +
                                       "\" has no TextLabel on its object: the score is not shown");
        return;
    }
    // Each count-up runs its own shown value; several may write the label at once.
    auto shown = std::make_shared<std::int32_t>(start);
    platform::Handle<platform::TextLabel> labelRef(label);
    platform::tweens::integer(
        *w, [shown] { return *shown; }, [shown](std::int32_t v) { *shown = v; }, target,
        kCountUpSeconds)
        .onUpdate([shown, labelRef] {
            if (platform::TextLabel* l = labelRef.get()) l->text = std::to_string(*shown);
        });
}

void Score::DoubleValue() {
    AddValue(scoreValue);
}
