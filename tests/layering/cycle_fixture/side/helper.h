// Fixture for the folder-cycle check: the middle step of a three-folder cycle.
#pragma once
#include "upper/top.h"
