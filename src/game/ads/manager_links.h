#pragma once
// The ad managers of other folders (the Google managers) and the scene loader,
// reached by name through their class-wide singleton: the hub and the
// mediation manager never include them. A manager that is not there reads as
// not ready and takes no call; each skipped call leaves a debug line.

#include <string>

namespace wrapline::manager_links {

// A flag of the manager behind `instance`; false when it is absent.
bool flag(const std::string& manager, const std::string& field);
// Writes a text field of the manager behind `instance`.
void set_text(const std::string& manager, const std::string& field, const std::string& value);
// Calls an operation of the manager behind `instance`.
void call(const std::string& manager, const std::string& operation);
// Scence_Loader.Instash.RewadSkipLevel(): on to the scene after the active one.
void skip_level();

}  // namespace wrapline::manager_links
