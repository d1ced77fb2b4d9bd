#pragma once
// The text forms the bridge's debug lines give Java values: a flag as "True"
// or "False", a list by its type name (not its entries), an object by its
// toString(), nothing for null.

#include <string>

#include "engine/java/java_value.h"

namespace wrapline {

std::string true_false(bool flag);
std::string java_text_form(const JavaValue& value);

// The proxy call's argument `index` as a text, or as its text form when Java
// handed something else (empty when missing).
std::string text_argument(const JavaProxyCall& call, size_t index);

}  // namespace wrapline
