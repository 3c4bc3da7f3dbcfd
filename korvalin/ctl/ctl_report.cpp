/*
 * Renders a report's fields, in the order they were added, as labelled text lines or as a JSON
 * object. TextOf and JsonOf choose the form by the type a value holds; for nested reports they
 * call back into Report, so the nesting can go to any depth. Strings are escaped by JsonString,
 * and decimals pass through JsonNumber, which puts null in place of text that is not a JSON
 * number.
 */
#include "ctl_report.h"

#include <cctype>
#include <cstdio>

#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin::ctl {
namespace {

// The items "a" and "b" give "a; b"; an empty list reads "none".
std::string JoinedText(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : "; ") + item;
    }
    return text.empty() ? "none" : text;
}

// Each report's lines indented under the label.
std::string IndentedText(const std::vector<Report>& reports) {
    std::string text;
    for (const Report& report : reports) {
        const std::string lines = report.Text();
        std::size_t start = 0;
        while (start < lines.size()) {
            // The last line may have no newline; find then returns npos, and the minimum cuts it
            // to the end of the text.
            const std::size_t end = std::min(lines.find('\n', start), lines.size());
            // The newline goes before each line, so the block starts below its label and the
            // newline added by Report::Text ends it. Reports nested deeper pass through here once
            // per level and gain two spaces each time.
            text += Concat({"\n  ", std::string_view(lines).substr(start, end - start)});
            // Steps over the newline. For "a\nb\n" the starts are 0, 2 and 4, and 4 ends the loop,
            // so the final newline adds no blank line.
            start = end + 1;
        }
    }
    return text.empty() ? "none" : text;
}

std::string TextOf(const ReportValue& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int64_t number) const { return FormatInteger(number); }
        std::string operator()(double number) const { return FormatGeneral(number, 15); }
        std::string operator()(bool flag) const { return flag ? "yes" : "no"; }
        std::string operator()(const std::vector<std::string>& items) const {
            return JoinedText(items);
        }
        std::string operator()(const std::vector<Report>& reports) const {
            return IndentedText(reports);
        }
    };
    return std::visit(Visitor{}, value);
}

template <typename Item, typename Format>
std::string JsonList(const std::vector<Item>& items, Format format) {
    std::string json = "[";
    for (const Item& item : items) {
        // The opening bracket makes the length 1, so anything longer already holds an item and
        // needs a comma first.
        json += Concat({json.size() > 1 ? "," : "", format(item)});
    }
    return json + "]";
}

std::string JsonOf(const ReportValue& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return JsonString(text); }
        std::string operator()(std::int64_t number) const { return FormatInteger(number); }
        std::string operator()(double number) const {
            return JsonNumber(FormatGeneral(number, 15));
        }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const std::vector<std::string>& items) const {
            return JsonList(items, [](const std::string& item) { return JsonString(item); });
        }
        std::string operator()(const std::vector<Report>& reports) const {
            return JsonList(reports, [](const Report& report) { return report.JsonObject(); });
        }
    };
    return std::visit(Visitor{}, value);
}

// JSON's grammar of a number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
    // A single cursor moves through the text part by part. The digits helper advances it past a
    // run of digits and returns how many there were, so 0 means a required digit is absent.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        return i - start;
    };
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t integerStart = i;
    const std::size_t integerDigits = digits();
    // "0" and "0.5" pass, as their integer part is one digit; "007" is refused for its leading
    // zero and "-" for having no digit.
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0')) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0) {
            return false;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    // Leftover text makes it no number: in "12abc" the cursor stops at 2 of 5.
    return i == text.size();
}

}  // namespace

// Fields are kept in the order of the calls. A key added twice is not merged and would appear
// twice in the JSON.
void Report::Add(std::string key, std::string label, ReportValue value) {
    fields_.push_back({std::move(key), std::move(label), std::move(value)});
}

std::string Report::Text() const {
    // A text set for the whole report replaces the lines built from the fields; the JSON forms do
    // not look at it.
    if (text_) {
        return *text_;
    }
    std::string text;
    for (const ReportField& field : fields_) {
        text += field.label + ": " + TextOf(field.value) + "\n";
    }
    return text;
}

std::string Report::JsonObject() const {
    std::string json = "{";
    for (const ReportField& field : fields_) {
        json +=
            Concat({json.size() > 1 ? "," : "", JsonString(field.key), ":", JsonOf(field.value)});
    }
    return json + "}";
}

std::string Report::Json() const {
    // The newline is added here and not in JsonObject, whose result is also placed inside the
    // lists of nested reports. With the list flag, a field "a" of 1 comes out as [{"a":1}].
    return listInJson_ ? Concat({"[", JsonObject(), "]\n"}) : JsonObject() + "\n";
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        // Where char is signed, bytes above 0x7f are negative and would count as control
        // characters below. As unsigned they pass through unchanged, which keeps UTF-8 text whole.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string JsonNumber(std::string_view text) {
    // Infinity and NaN have no form in JSON, so text such as "nan" gives null and the key keeps a
    // valid value. "5." and ".5" fail the grammar too.
    return IsJsonNumber(text) ? std::string(text) : std::string("null");
}

}  // namespace korvalin::ctl
