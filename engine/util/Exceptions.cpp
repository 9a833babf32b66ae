/*
 * Builds the messages of the argument failures and turns any caught failure, including the inner
 * failures of an aggregate, into the "TypeName: message" text that logs and dialogs show.
 */
#include "engine/util/Exceptions.h"

#include <new>

namespace Pelmora2D {

namespace {

// Appends the suffix only for a non-empty name, so "Value cannot be null." with "main" becomes
// "Value cannot be null. (Parameter 'main')".
std::string WithParameter(std::string message, const std::string& paramName) {
    if (!paramName.empty()) {
        message += " (Parameter '" + paramName + "')";
    }
    return message;
}

}  // namespace

ArgumentException::ArgumentException(std::string message, std::string paramName)
    : Exception(WithParameter(std::move(message), paramName)), paramName_(std::move(paramName)) {}

// The composed text is taken as it is, so the parameter suffix it already holds is not added
// twice.
ArgumentException::ArgumentException(ComposedMessage message, std::string paramName)
    : Exception(std::move(message.Text)), paramName_(std::move(paramName)) {}

ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentException("Value cannot be null.", std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

// The suffix comes before the value line: "index" and "5" give "<message> (Parameter
// 'index')\nActual value was 5.".
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string actualValue,
                                                         std::string message)
    : ArgumentException(ComposedMessage{WithParameter(std::move(message), paramName) + "\nActual value was " +
                                        actualValue + "."},
                        paramName),
      actualValue_(std::move(actualValue)) {}

AggregateException::AggregateException(std::string message, std::vector<std::exception_ptr> inner)
    : Exception(std::move(message)), inner_(std::move(inner)) {}

std::string_view ExceptionTypeName(const std::exception& failure) noexcept {
    if (const auto* ours = dynamic_cast<const Exception*>(&failure)) {
        return ours->TypeName();
    }
    // A failed allocation is not one of ours but still gets its own name.
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return "OutOfMemoryException";
    }
    return "Exception";
}

std::string FailureText(const std::exception& failure) {
    std::string text(ExceptionTypeName(failure));
    text += ": ";
    text += failure.what();
    // Recursion puts each inner failure on its own " ---> " line, and a nested aggregate lists its
    // own inner failures right after its line.
    if (const auto* aggregate = dynamic_cast<const AggregateException*>(&failure)) {
        for (const auto& inner : aggregate->InnerExceptions()) {
            text += "\n ---> ";
            text += FailureText(inner);
        }
    }
    return text;
}

// Rethrowing is how the failure object is reached; an empty pointer gives empty text.
std::string FailureText(const std::exception_ptr& failure) {
    if (!failure) {
        return {};
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return FailureText(e);
    } catch (...) {
        return "Exception: unknown failure";
    }
}

}  // namespace Pelmora2D
