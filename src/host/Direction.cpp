#include "host/Direction.h"

namespace host {

std::optional<Direction> directionFromLetter(char letter) {
    switch (letter) {
        case 'R':
            return Direction::RIGHT;
        case 'L':
            return Direction::LEFT;
        case 'U':
            return Direction::UP;
        case 'D':
            return Direction::DOWN;
        default:
            return std::nullopt;
    }
}

char letterOf(Direction direction) {
    switch (direction) {
        case Direction::RIGHT:
            return 'R';
        case Direction::LEFT:
            return 'L';
        case Direction::UP:
            return 'U';
        case Direction::DOWN:
            break;
    }
    return 'D';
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
    return "?";
}

Direction gameDirection(model::Direction direction) {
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
    return Direction::DOWN;
}

}  // namespace host
