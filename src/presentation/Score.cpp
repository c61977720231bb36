/*
 * Keeps the score and its label apart: scoreValue takes the final value at once, while a tween per
 * addition carries a private number up to it and writes that to the label. Rules can therefore
 * read scoreValue at any moment without waiting for the display.
 */
#include "presentation/Score.h"

#include <memory>
#include <string>

#include "platform/Handle.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "presentation/WarningLatch.h"
#include "rules/Notices.h"
#include "util/SaturatingAdd.h"

namespace {

constexpr float kCountUpSeconds = 0.5f;

WarningLatch noLabelWarning;

}  // namespace

void Score::AddValue(std::int32_t valueToAdd) {
    const std::int32_t start = scoreValue;
    const std::int32_t target = saturatingAdd(start, valueToAdd);
    scoreValue = target;

    platform::TextLabel* label = getComponent<platform::TextLabel>();
    platform::World* w = world();
    if (!label || !w) {
        // The value has already been added by now, so a missing label or world costs only the
        // display.
        noLabelWarning.warn(*this, "The Score on \"" + object().name() +
                                       "\" has no TextLabel on its object: the score is not shown");
        return;
    }
    // Each count-up runs its own shown value; several may write the label at once.
    auto shown = std::make_shared<std::int32_t>(start);
    platform::Handle<platform::TextLabel> labelRef(label);
    // Finished count-ups are dropped before the new one is added, so the list does not grow with
    // every addition.
    std::erase_if(countUps_, [](const platform::Tween& t) { return !t.isPlaying(); });
    countUps_.push_back(platform::tweens::integer(
                            *w, [shown] { return *shown; }, [shown](std::int32_t v) { *shown = v; },
                            target, kCountUpSeconds)
                            .onUpdate([shown, labelRef] {
                                if (platform::TextLabel* l = labelRef.get())
                                    l->text = std::to_string(*shown);
                            }));
}

// The count-ups are killed before the label is written; one left running would overwrite the
// restored number on its next update.
void Score::Restore(std::int32_t value) {
    for (platform::Tween& countUp : countUps_)
        countUp.kill();
    countUps_.clear();
    scoreValue = value;
    if (platform::TextLabel* label = getComponent<platform::TextLabel>())
        label->text = std::to_string(value);
}

void Score::DoubleValue() {
    AddValue(rules::pointsOf(rules::Notice::Double, scoreValue));
}
