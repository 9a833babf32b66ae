/*
 * Fills a template's placeholders in order with argument texts that are already formatted, reading
 * braces exactly as CountPlaceholders counts them.
 */
#include "engine/diagnostics/LogMessage.h"

namespace Pelmora2D::Diagnostics::detail {

std::string FormatTemplate(std::string_view messageTemplate, std::span<const std::string> values) {
    std::string text;
    // Room for the template plus about 16 characters per value; a capacity hint only.
    text.reserve(messageTemplate.size() + 16 * values.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < messageTemplate.size(); ++i) {
        char c = messageTemplate[i];
        // Doubled braces are tested first, so "{{x}}" gives "{x}" and fills nothing.
        if ((c == '{' || c == '}') && i + 1 < messageTemplate.size() && messageTemplate[i + 1] == c) {
            text += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = messageTemplate.find('}', i + 1);
            // An unclosed "{" ends filling: "a {b" comes out as "a {b".
            if (close == std::string_view::npos) {
                text.append(messageTemplate.substr(i));
                break;
            }
            if (next < values.size()) {
                text += values[next];
            } else {
                // More placeholders than values: "{A} {B}" with only "1" gives "1 {B}".
                text.append(messageTemplate.substr(i, close - i + 1));
            }
            ++next;
            i = close;
            continue;
        }
        text += c;
    }
    return text;
}

}  // namespace Pelmora2D::Diagnostics::detail
