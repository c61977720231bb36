#pragma once

#include <stdexcept>

namespace Brevant::UI::Views {

// Raised by an operation that a class declares but does not provide.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};

}  // namespace Brevant::UI::Views
