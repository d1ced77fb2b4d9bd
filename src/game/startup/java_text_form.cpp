/*
 * Converts a Java value to text by testing each kind it can hold in turn; a value that matches
 * none of them, such as null, gives an empty text.
 */
#include "game/startup/java_text_form.h"

namespace wrapline {

std::string true_false(bool flag) { return flag ? "True" : "False"; }

std::string java_text_form(const JavaValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* flag = std::get_if<bool>(&value)) return true_false(*flag);
    if (auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    if (auto* list = std::get_if<JavaTextList>(&value)) return list->class_name;
    if (auto* object = std::get_if<JavaObjectText>(&value)) return object->text;
    return {};
}

std::string text_argument(const JavaProxyCall& call, size_t index) {
    // The bounds test comes first, so index 2 of a two-argument call gives an empty text.
    return index < call.args.size() ? java_text_form(call.args[index]) : std::string();
}

}  // namespace wrapline
