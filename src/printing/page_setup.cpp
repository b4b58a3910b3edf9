#include "page_setup.h"
