// Model instances: the startup template and its reset.
#include "models/model_instance.h"

ModelInstance instanceTemplate;

void resetModelInstance(ModelInstance& instance) {
    instance.nearRanges.clear();
    instance.farRanges.clear();
    instance.rotation = Vector3(0, 0, 0);
}
