#include "host/BoardWatch.h"

#include "host/GameDriver.h"

namespace host {

BoardWatch::BoardWatch(platform::World& world, platform::ContentLibrary& content, SearchPace pace,
                       std::function<void()> tryAgain)
    : search_(pace),
      hint_(world, content, search_),
      deadEnd_(world, search_, std::move(tryAgain)) {}

BoardWatch::~BoardWatch() {
    if (driver_) driver_->OnFrame.remove(this, &BoardWatch::onDriverFrame);
}

bool BoardWatch::afterFrame() {
    const bool searched = search_.update();
    hint_.update();
    deadEnd_.update();
    return searched;
}

void BoardWatch::follow(GameDriver& driver) {
    if (driver_) driver_->OnFrame.remove(this, &BoardWatch::onDriverFrame);
    driver_ = &driver;
    driver.OnFrame.add(this, &BoardWatch::onDriverFrame);
}

}  // namespace host
