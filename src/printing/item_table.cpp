#include "item_table.h"
