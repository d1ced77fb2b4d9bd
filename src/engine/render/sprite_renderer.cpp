#include "engine/render/sprite_renderer.h"

// SpriteRenderer is plain data; the draw back end reads it.
