#include "layout_engine.h"
