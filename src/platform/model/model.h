#pragma once
// What others use of the model module: models of data/models/ (glTF binary,
// read with assimp) with their skeleton, clips and a far level of detail,
// and the library that loads each once by name.
#include "platform/model/model_asset.h"
#include "platform/model/model_library.h"
