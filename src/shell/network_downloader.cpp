#include "network_downloader.h"
