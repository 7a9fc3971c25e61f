// ArgumentError.h: the error the framework's helpers throw at their caller for a bad argument,
// carrying the message and the name of the parameter at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace Kelda {

class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    // The parameter at fault ("callback", "repeat_rate"); empty when none is named.
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace Kelda
