/*
 * Looks up reflected members by scanning a type's lists, and types by name in the registry's map.
 * Unknown names give null. Member pointers point into vectors, so adding to a list can invalidate
 * them.
 */
#include "engine/core/type_registry.h"

namespace wrapline {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(const std::string& n, size_t arg_count) const {
    for (auto& o : operations)
        if (o.name == n && o.arg_count() == arg_count) return &o;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(const std::string& n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const StaticFieldInfo* TypeInfo::static_field(const std::string& n) const {
    for (auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

bool TypeInfo::is_a(const std::string& type_name) const {
    // Climbs by base name through the registry. A base that is not registered ends the walk before
    // its own name is compared.
    for (const TypeInfo* t = this; t; t = (t->base.empty() || !registry) ? nullptr : registry->find(t->base))
        if (t->name == type_name) return true;
    return false;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// The map makes this name order, not registration order.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : types_) out.push_back(info.get());
    return out;
}

// Const because the values live outside the registry, behind each reset function.
void TypeRegistry::reset_statics() const {
    for (auto& [name, info] : types_)
        for (auto& s : info->statics) s.reset();
}

}  // namespace wrapline
