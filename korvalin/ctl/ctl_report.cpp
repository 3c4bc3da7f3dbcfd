#include "ctl_report.h"

#include <cstdio>

#include "korvalin/concat.h"
#include "korvalin/number_format.h"

namespace korvalin::ctl {
namespace {

std::string JoinedText(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : "; ") + item;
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
    };
    return std::visit(Visitor{}, value);
}

std::string JsonOf(const ReportValue& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return JsonString(text); }
        std::string operator()(std::int64_t number) const { return FormatInteger(number); }
        std::string operator()(double number) const { return FormatGeneral(number, 15); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const std::vector<std::string>& items) const {
            std::string json = "[";
            for (const std::string& item : items) {
                json += Concat({json.size() > 1 ? "," : "", JsonString(item)});
            }
            return json + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

void Report::Add(std::string key, std::string label, ReportValue value) {
    fields_.push_back({std::move(key), std::move(label), std::move(value)});
}

std::string Report::Text() const {
    std::string text;
    for (const ReportField& field : fields_) {
        text += field.label + ": " + TextOf(field.value) + "\n";
    }
    return text;
}

std::string Report::Json() const {
    std::string json = "{";
    for (const ReportField& field : fields_) {
        json +=
            Concat({json.size() > 1 ? "," : "", JsonString(field.key), ":", JsonOf(field.value)});
    }
    return json + "}\n";
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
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

}  // namespace korvalin::ctl
