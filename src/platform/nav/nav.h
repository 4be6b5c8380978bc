#pragma once
// What others use of the nav module: navigation agents and the navigation
// service (engine.service<Navigation>()) that moves them all in one pass.
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
