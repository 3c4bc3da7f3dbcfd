#include "core/report/json_writer.h"

#include "core/text/json_text.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

constexpr std::size_t kJsonIndent = 2;

}  // namespace

void JsonWriter::BeforeItem() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (containerHasItems_.empty()) {
        return;
    }
    if (containerHasItems_.back()) {
        text_ += ',';
    }
    containerHasItems_.back() = true;
    text_ += '\n';
    text_.append(containerHasItems_.size() * kJsonIndent, ' ');
}

JsonWriter& JsonWriter::Value(std::string_view json) {
    BeforeItem();
    text_ += json;
    return *this;
}

JsonWriter& JsonWriter::Begin(char opening) {
    BeforeItem();
    text_ += opening;
    containerHasItems_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::End(char closing) {
    const bool hadItems = !containerHasItems_.empty() && containerHasItems_.back();
    if (!containerHasItems_.empty()) {
        containerHasItems_.pop_back();
    }
    if (hadItems) {
        text_ += '\n';
        text_.append(containerHasItems_.size() * kJsonIndent, ' ');
    }
    text_ += closing;
    return *this;
}

JsonWriter& JsonWriter::BeginObject() {
    return Begin('{');
}

JsonWriter& JsonWriter::EndObject() {
    return End('}');
}

JsonWriter& JsonWriter::BeginArray() {
    return Begin('[');
}

JsonWriter& JsonWriter::EndArray() {
    return End(']');
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeItem();
    text_ += JsonString(key);
    text_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    return Value(JsonString(text));
}

JsonWriter& JsonWriter::Real(double value) {
    return Value(JsonReal(value));
}

JsonWriter& JsonWriter::Float32(float value) {
    return Value(JsonFloat32(value));
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    return Value(FormatInteger(value));
}

JsonWriter& JsonWriter::Number(std::string_view text) {
    return Value(JsonNumber(text));
}

JsonWriter& JsonWriter::Bool(bool value) {
    return Value(value ? "true" : "false");
}

JsonWriter& JsonWriter::Null() {
    return Value("null");
}

std::string JsonWriter::Text() const {
    return text_ + "\n";
}

}  // namespace korvalin
