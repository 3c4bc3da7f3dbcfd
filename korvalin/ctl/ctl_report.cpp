#include "ctl_report.h"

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

}  // namespace korvalin::ctl
