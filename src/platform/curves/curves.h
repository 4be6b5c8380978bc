#pragma once
// What others use of the curves module: authored curves of one variable.
#include "platform/curves/curve.h"
