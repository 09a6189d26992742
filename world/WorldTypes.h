#pragma once

// Resource records have reference semantics: lists share their records (ResourcePtr, ResourceList).
#include "foundation/Resource.h"
