// Fixture for the folder-cycle check: a lower folder that wrongly reaches back up.
#pragma once
#include "side/helper.h"
