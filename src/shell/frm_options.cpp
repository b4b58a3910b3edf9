#include "frm_options.h"
