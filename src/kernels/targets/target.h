#pragma once

// What every target's kernels include before vectors.inc and the kernels'
// .inc files, which are included inside namespaces.
// IWYU pragma: begin_exports
#include "CColor.h"
#include "grid.h"
#include "kernels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
// IWYU pragma: end_exports
