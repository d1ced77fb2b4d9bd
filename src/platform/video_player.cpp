#include "platform/video_player.h"

// VideoPlayer is plain data; the draw back end reads it.
