#include "engine/ui/text.h"

// Text is plain data; the draw back end reads it.
