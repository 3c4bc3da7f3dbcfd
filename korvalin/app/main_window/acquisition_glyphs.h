#pragma once
// The small pictures beside the captions of the acquisition buttons, drawn by the program: a
// circle for Acquire, a square for Stop, two triangles back for Back, one forward for View.

#include <QIcon>

#include "core/acquisition/acquisition_action.h"

namespace korvalin {

QIcon AcquisitionGlyph(AcquisitionAction action);

}  // namespace korvalin
