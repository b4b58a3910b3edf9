#include "frm_qprev.h"
