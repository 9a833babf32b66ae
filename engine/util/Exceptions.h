#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The engine's failure kinds, one hierarchy for the whole program. Each kind knows its short type
// name, which the failure dialog and the log show in front of the message ("InvalidDataException:
// ..."). Messages are fixed English texts chosen by the thrower.
namespace Pelmora2D {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    virtual std::string_view TypeName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

#define PELMORA_EXCEPTION(Name, Base)                                                   \
    class Name : public Base {                                                         \
    public:                                                                            \
        using Base::Base;                                                              \
        std::string_view TypeName() const noexcept override { return #Name; }          \
    }

PELMORA_EXCEPTION(InvalidOperationException, Exception);
PELMORA_EXCEPTION(ObjectDisposedException, InvalidOperationException);
PELMORA_EXCEPTION(NotSupportedException, Exception);
PELMORA_EXCEPTION(PlatformNotSupportedException, NotSupportedException);
PELMORA_EXCEPTION(NotImplementedException, Exception);
PELMORA_EXCEPTION(InvalidDataException, Exception);
PELMORA_EXCEPTION(IOException, Exception);
PELMORA_EXCEPTION(FileNotFoundException, IOException);
PELMORA_EXCEPTION(UnauthorizedAccessException, Exception);
PELMORA_EXCEPTION(KeyNotFoundException, Exception);
PELMORA_EXCEPTION(FormatException, Exception);
PELMORA_EXCEPTION(ArithmeticException, Exception);
PELMORA_EXCEPTION(OverflowException, ArithmeticException);
PELMORA_EXCEPTION(IndexOutOfRangeException, Exception);
PELMORA_EXCEPTION(InvalidCastException, Exception);
// A document that is not well-formed XML (the XML reader's own failure).
PELMORA_EXCEPTION(XmlException, Exception);

// Argument failures carry the parameter's name; the message ends with "(Parameter 'name')".
class ArgumentException : public Exception {
public:
    explicit ArgumentException(std::string message, std::string paramName = {});
    const std::string& ParamName() const noexcept { return paramName_; }
    std::string_view TypeName() const noexcept override { return "ArgumentException"; }

protected:
    // For kinds that add to the message after the parameter's name.
    struct ComposedMessage {
        std::string Text;
    };
    ArgumentException(ComposedMessage message, std::string paramName);

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName);
    std::string_view TypeName() const noexcept override { return "ArgumentNullException"; }
};

// May carry the refused value as text; the message then ends with a line
// "Actual value was <value>.".
class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, std::string message);
    ArgumentOutOfRangeException(std::string paramName, std::string actualValue, std::string message);
    const std::optional<std::string>& ActualValue() const noexcept { return actualValue_; }
    std::string_view TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }

private:
    std::optional<std::string> actualValue_;
};

// Several failures at once (for example every presentation back-end that failed).
class AggregateException : public Exception {
public:
    AggregateException(std::string message, std::vector<std::exception_ptr> inner);
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return inner_; }
    std::string_view TypeName() const noexcept override { return "AggregateException"; }

private:
    std::vector<std::exception_ptr> inner_;
};

#undef PELMORA_EXCEPTION

// Short type name of any failure: ours by their kind, anything else by a generic name.
std::string_view ExceptionTypeName(const std::exception& failure) noexcept;

// The full text of a failure as logs and dialogs show it: "TypeName: message", followed by the
// inner failures of an aggregate, each on its own line.
std::string FailureText(const std::exception& failure);
std::string FailureText(const std::exception_ptr& failure);

}  // namespace Pelmora2D
