// Level of detail: what the world draws more simply far away, where the picture barely changes.
#pragma once

// True (the default) while the far ground and the far plants are drawn in their simpler forms;
// false draws every patch and every plant card whole, exactly as listed.
extern bool levelOfDetailEnabled;
