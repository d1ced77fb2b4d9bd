#include "platform/text.h"

// Text is plain data; the draw back end reads it.
