#pragma once

// What the content reader asks for when a file names a template or an asset.

#include <memory>
#include <string_view>

#include "platform/Reflection.h"
#include "platform/Template.h"

namespace platform {

// A template or asset name that cannot be used (unsafe, unknown, or part of a cycle). The
// loader throws it without a place; the reader adds the file and the path of the name.
class ContentNameError : public ContentError {
public:
    using ContentError::ContentError;
};

class ContentLoader {
public:
    virtual ~ContentLoader() = default;
    // Both throw ContentNameError for a name that cannot be used, and ContentError when the
    // named file itself is bad.
    virtual std::shared_ptr<const Template> loadTemplate(std::string_view name) = 0;
    virtual std::shared_ptr<const Asset> loadAsset(std::string_view name) = 0;
};

}  // namespace platform
