#include "level/LevelTypes.h"

#include <optional>

#include "level/BaseLevel.h"
#include "level/BaseLevelConfig.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/demo/DemoTypes.h"
#include "platform/Reflection.h"

namespace platform {

// An optional field: null (or left out) is no value.
template <class X>
struct FieldCodec<std::optional<X>> {
    static void copy(const std::optional<X>& s, std::optional<X>& d, const CloneMap& map) {
        if (!s) {
            d.reset();
            return;
        }
        if (!d) d.emplace();
        FieldCodec<X>::copy(*s, *d, map);
    }
    static void read(const Json& j, std::optional<X>& d, ReadContext& ctx) {
        if (j.is_null()) {
            d.reset();
            return;
        }
        d.emplace();
        FieldCodec<X>::read(j, *d, ctx);
    }
    static Json write(const std::optional<X>& v, WriteContext& ctx) {
        if (!v) return nullptr;
        return FieldCodec<X>::write(*v, ctx);
    }
};

}  // namespace platform

void registerLevelTypes(platform::TypeRegistry& registry) {
    namespace Level = Brevant::GameManager::Level;
    namespace Demo = Brevant::GameManager::Demo;
    using GameManagerComponent = Brevant::GameManager::GameManager;
    registry.asset<Level::BaseLevelConfig>("BaseLevelConfig")
        .field("yourLevelPrefab", &Level::BaseLevelConfig::yourLevelPrefab);
    registry.component<Level::BaseLevel>("BaseLevel");
    registry.component<Level::LevelManager>("LevelManager")
        .field("minimumLevelToLoadAfterFirstFinish",
               &Level::LevelManager::minimumLevelToLoadAfterFirstFinish)
        .field("levelsConfigs", &Level::LevelManager::levelsConfigs);
    registry.component<GameManagerComponent>("GameManager")
        .field("startLevelOnAwake", &GameManagerComponent::startLevelOnAwake);
    Demo::registerDemoTypes(registry);
}
