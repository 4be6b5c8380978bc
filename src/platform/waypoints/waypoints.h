#pragma once
// What others use of the waypoints module: closed waypoint circuits and the
// distance measure along a route.
#include "platform/waypoints/route_distances.h"
#include "platform/waypoints/waypoint_circuit.h"
