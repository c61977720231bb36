#pragma once

// The content loader of a test whose content names no template and no asset: every
// lookup finds nothing.

#include <memory>
#include <string_view>

#include "platform/content/ContentLoader.h"

namespace testing_support {

class NoContent : public platform::ContentLoader {
public:
    std::shared_ptr<const platform::Template> loadTemplate(std::string_view) override {
        return nullptr;
    }
    std::shared_ptr<const platform::Asset> loadAsset(std::string_view) override { return nullptr; }
};

}  // namespace testing_support
