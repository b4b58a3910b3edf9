#include "web_browser.h"
