#include "product_transfer.h"
