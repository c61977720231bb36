/*
 * Converts swipe directions between the game's enum, the rules model's enum, letters, screen
 * vectors and names. Letters pass through the model both ways: directionFromLetter() maps the
 * model's answer with fromModel(), and letterOf() maps with toModel() before asking, so no second
 * letter table has to be kept in step.
 */
#include "host/Direction.h"

namespace host {

Direction fromModel(model::Direction direction) {
    switch (direction) {
        case model::Direction::Right:
            return Direction::RIGHT;
        case model::Direction::Left:
            return Direction::LEFT;
        case model::Direction::Up:
            return Direction::UP;
        case model::Direction::Down:
            break;
    }
    // Down leaves the switch by its break and lands here, as would a value outside the enum.
    return Direction::DOWN;
}

model::Direction toModel(Direction direction) {
    switch (direction) {
        case Direction::RIGHT:
            return model::Direction::Right;
        case Direction::LEFT:
            return model::Direction::Left;
        case Direction::UP:
            return model::Direction::Up;
        case Direction::DOWN:
            break;
    }
    return model::Direction::Down;
}

std::optional<Direction> directionFromLetter(char letter) {
    const std::optional<model::Direction> direction = model::directionOf(letter);
    // An unknown letter has to stop here, because an empty optional must not be dereferenced.
    if (!direction) return std::nullopt;
    return fromModel(*direction);
}

char letterOf(Direction direction) {
    return model::letterOf(toModel(direction));
}

platform::Vec2 screenVector(Direction direction) {
    switch (direction) {
        case Direction::RIGHT:
            return {1.0f, 0.0f};
        case Direction::LEFT:
            return {-1.0f, 0.0f};
        case Direction::UP:
            return {0.0f, 1.0f};  // screen y grows upward
        case Direction::DOWN:
            break;
    }
    return {0.0f, -1.0f};
}

std::string_view nameOf(Direction direction) {
    switch (direction) {
        case Direction::UP:
            return "UP";
        case Direction::DOWN:
            return "DOWN";
        case Direction::RIGHT:
            return "RIGHT";
        case Direction::LEFT:
            return "LEFT";
    }
    // Only a value outside the four gets here; the other switches turn such a value into down.
    return "?";
}

}  // namespace host
