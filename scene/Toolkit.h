#pragma once
// Everything a screen builder is made of, by subject: Frame.h (design-frame coordinates),
// Art.h (pictures, labels, veils, pop-up cards, small tweens), Buttons.h (round, pill and icon
// buttons and their handlers), Girl.h (the girl on her canvas), Tools.h (tool steps: tools,
// targets, hints, target circles, sliding step containers), Cells.h (item and delete cells),
// Lists.h (paged rows of cells), Layout.h (shared numbers and art).
#include "scene/Art.h"
#include "scene/Buttons.h"
#include "scene/Cells.h"
#include "scene/Frame.h"
#include "scene/Girl.h"
#include "scene/Layout.h"
#include "scene/Lists.h"
#include "scene/Tools.h"
