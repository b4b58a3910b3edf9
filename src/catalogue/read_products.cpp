#include "read_products.h"
