#include "engine/ui/graphic.h"

// Graphic is plain data; the draw back end reads it.
