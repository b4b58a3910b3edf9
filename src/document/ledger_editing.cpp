#include "ledger_editing.h"
