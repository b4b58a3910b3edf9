#pragma once

#include <QIcon>

// Tavisk's own icon, in every size drawn for it, for the windows' title bars and the task bar.
QIcon applicationIcon();
