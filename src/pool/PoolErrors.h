#pragma once
// Argument failures raised by pool constructors: std::invalid_argument with the
// exact message, plus the name of the offending parameter. Programmer errors;
// nothing in the game catches them.

#include <stdexcept>
#include <string>

namespace Nimbra {

class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// A required argument was missing; the message is the parameter's name.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError(paramName, paramName) {}
};

// Message of the double-release failure (std::logic_error) of every checking pool.
inline constexpr const char* kPoolDoubleReleaseMessage =
    "Trying to release an object that has already been released to the pool.";

}  // namespace Nimbra
