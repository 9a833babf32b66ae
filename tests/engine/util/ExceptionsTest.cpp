/*
 * Checks the engine's exception kinds: each one reports a short type name, a derived kind is
 * caught through its base kind, and argument failures add the parameter name to their message. It
 * also checks that FailureText builds one line per failure, nesting the inner failures of an
 * aggregate below it.
 */
#include "engine/util/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Pelmora2D {
namespace {

TEST(ExceptionsTest, EachKindKnowsItsShortTypeName) {
    EXPECT_EQ(InvalidOperationException("x").TypeName(), "InvalidOperationException");
    EXPECT_EQ(FileNotFoundException("x").TypeName(), "FileNotFoundException");
    EXPECT_EQ(ExceptionTypeName(InvalidDataException("x")), "InvalidDataException");
    // A standard exception that is none of the engine's kinds is named plainly "Exception".
    EXPECT_EQ(ExceptionTypeName(std::runtime_error("x")), "Exception");
}

TEST(ExceptionsTest, DerivedKindsAreCaughtAsTheirBase) {
    EXPECT_THROW(throw FileNotFoundException("missing"), IOException);
    EXPECT_THROW(throw OverflowException("big"), ArithmeticException);
    EXPECT_THROW(throw ArgumentNullException("action"), ArgumentException);
}

TEST(ExceptionsTest, ArgumentFailuresNameTheirParameter) {
    ArgumentNullException e("action");
    EXPECT_EQ(e.ParamName(), "action");
    // With no message given, the null-argument kind supplies its own text and then appends the
    // parameter in this form.
    EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'action')");
    ArgumentOutOfRangeException range("windowSize", "Sizes must be positive.");
    EXPECT_STREQ(range.what(), "Sizes must be positive. (Parameter 'windowSize')");
}

TEST(ExceptionsTest, FailureTextShowsTypeMessageAndInnerFailures) {
    EXPECT_EQ(FailureText(InvalidOperationException("Cannot add node to itself")),
              "InvalidOperationException: Cannot add node to itself");
    AggregateException all("two failed", {std::make_exception_ptr(IOException("a")),
                                           std::make_exception_ptr(std::runtime_error("b"))});
    // Each inner failure follows on its own line after " ---> ", in the order the aggregate was
    // given them, and is named the same way as at top level.
    EXPECT_EQ(FailureText(all), "AggregateException: two failed\n ---> IOException: a\n ---> Exception: b");
    // An empty exception_ptr yields empty text rather than a failure.
    EXPECT_EQ(FailureText(std::exception_ptr()), "");
}

}  // namespace
}  // namespace Pelmora2D
