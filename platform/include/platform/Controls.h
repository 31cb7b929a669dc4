// The standard controls of the class library, drawn by the layer: one include for all of them.
#pragma once

#include "platform/CommCtrl.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/Controls/CommonControls.h"
