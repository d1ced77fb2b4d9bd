#pragma once
// Reflected fields read and written by name: on a component, on the
// component a class's singleton field holds, and class-wide. Game folders
// reach each other's managers this way without including them
// (AdManager.instance.AdsPerameter = "6").
//
// Every failure writes one error line naming what was asked and why (no such
// class, the singleton is null or destroyed, no such field, the value does not
// fit the field), and changes nothing.

#include <optional>
#include <string>

#include "engine/core/field_value.h"

namespace wrapline {

class Component;

// A class's singleton: the class-wide field holding its live instance.
struct SingletonName {
    SingletonName(const char* class_name, const char* field = "instance") : class_name(class_name), field(field) {}
    SingletonName(std::string class_name, std::string field = "instance")
        : class_name(std::move(class_name)), field(std::move(field)) {}
    std::string class_name;
    std::string field;
};

enum class SingletonLookup {
    Found,
    NoClass,
    NoField,        // the class has no such class-wide field
    NotAComponent,  // the field holds something else than a component
    Null,
    Destroyed,
};

struct FoundSingleton {
    Component* component = nullptr;  // set when Found
    SingletonLookup status = SingletonLookup::NoClass;
};

// Looks the singleton up without logging (a caller may expect it absent).
FoundSingleton find_singleton(const SingletonName& singleton);
// Why a look-up found nothing: "AdManager.instance is null".
std::string singleton_problem(const SingletonName& singleton, SingletonLookup status);

std::optional<FieldValue> get_field(const Component& component, const std::string& field);
bool set_field(Component& component, const std::string& field, const FieldValue& value);

std::optional<FieldValue> get_singleton_field(const SingletonName& singleton, const std::string& field);
bool set_singleton_field(const SingletonName& singleton, const std::string& field, const FieldValue& value);
// The typed reads also fail, with a line, when the field holds another type.
std::optional<std::string> get_singleton_text(const SingletonName& singleton, const std::string& field);
std::optional<bool> get_singleton_flag(const SingletonName& singleton, const std::string& field);
std::optional<int> get_singleton_int(const SingletonName& singleton, const std::string& field);
std::optional<float> get_singleton_number(const SingletonName& singleton, const std::string& field);

// CLASS.FIELD, a class-wide field.
std::optional<FieldValue> get_class_field(const std::string& class_name, const std::string& field);
bool set_class_field(const std::string& class_name, const std::string& field, const FieldValue& value);

}  // namespace wrapline
