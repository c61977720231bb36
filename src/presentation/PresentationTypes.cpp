/*
 * Binds the names used in content to the component types and their members, so renaming a string
 * here breaks content that uses it.
 */
#include "presentation/PresentationTypes.h"

#include "platform/Reflection.h"
#include "presentation/BuildingAnimations.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"
#include "presentation/TowerStackCameraHandler.h"

void registerPresentationTypes(platform::TypeRegistry& registry) {
    registry.component<Score>("Score").field("scoreValue", &Score::scoreValue);
    registry.component<Notifier>("Notifier");
    registry.component<BuildingAnimations>("BuildingAnimations");
    // A gameCameraPosition from content lasts only until the director's PrepareGameCamera or
    // follow writes the stage camera's position over it.
    registry.component<Handlers::TowerStackCameraHandler>("TowerStackCameraHandler")
        .field("animator", &Handlers::TowerStackCameraHandler::animator)
        .field("startCam", &Handlers::TowerStackCameraHandler::startCam)
        .field("endCam", &Handlers::TowerStackCameraHandler::endCam)
        .field("gameCamera", &Handlers::TowerStackCameraHandler::gameCamera)
        .field("gameCameraPosition", &Handlers::TowerStackCameraHandler::gameCameraPosition);
}
