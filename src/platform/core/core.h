#pragma once
// What others use of the core module: the engine and its frame, scenes and
// scene objects, behaviours and components with their named fields and
// operations, live references, templates, statics reset per run, named
// delayed calls, objects found by path, where the data lives, and the dense
// lists and transforms that other modules keep their members in, the
// four-lane maths their passes work in, the wall date that weekly content
// goes by, and texts shared by many holders.
// Internal: entity.h, the base a Ref points at, and owned.h, how objects and
// components are owned.
#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/data_dir.h"
#include "platform/core/dense_list.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/lanes.h"
#include "platform/core/missing_reference.h"
#include "platform/core/named_call.h"
#include "platform/core/object_path.h"
#include "platform/core/operations.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_text.h"
#include "platform/core/statics.h"
#include "platform/core/template.h"
#include "platform/core/transforms.h"
#include "platform/core/wall_date.h"
