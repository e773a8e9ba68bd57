#pragma once

// Every element class at once.
#include "model/anweisung.h"
#include "model/bedingung.h"
#include "model/block.h"
#include "model/decision.h"
#include "model/element.h"
#include "model/loops.h"
#include "model/multiple_selection.h"
