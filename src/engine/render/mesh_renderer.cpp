#include "engine/render/mesh_renderer.h"

// MeshRenderer is plain data; the draw back end reads it.
