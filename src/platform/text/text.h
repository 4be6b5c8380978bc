#pragma once
// What others use of the text module: whole text files read safely, JSON
// parsed with a readable error, authored data read with every value checked
// (DataNode), UTF-8 repair and trimming. The module depends on nothing of
// the engine, so every other module may read files through it.
#include "platform/text/data_file.h"
#include "platform/text/data_node.h"
#include "platform/text/json_text.h"
#include "platform/text/text_file.h"
#include "platform/text/trim.h"
#include "platform/text/utf8.h"
