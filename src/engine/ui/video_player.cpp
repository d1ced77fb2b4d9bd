#include "engine/ui/video_player.h"

// VideoPlayer is plain data; the draw back end reads it.
