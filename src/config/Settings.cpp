/*
 * Defines the shared settings; the edge is weTop until LoadSettings runs.
 */
#include "config/Settings.h"

TParams Params;
TWindowEdge ScreenEdge = weTop;
