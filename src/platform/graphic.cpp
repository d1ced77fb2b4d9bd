#include "platform/graphic.h"

// Graphic is plain data; the draw back end reads it.
