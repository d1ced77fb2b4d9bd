#pragma once
// A Java object held by a Java host, by slot and generation: a released slot
// that was reused carries a new generation, so an old handle reads as released.
// Slot 0 is never handed out: a backend reads object number 0 as Java's null.

#include "engine/core/handle.h"

namespace wrapline {

struct JavaObjectTag;
using JavaHandle = Handle<JavaObjectTag>;

}  // namespace wrapline
