// Fixture for the folder-cycle check: an upper folder that includes the lower one.
#pragma once
#include "lower/base.h"
