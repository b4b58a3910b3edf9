#include "painter_surface.h"
