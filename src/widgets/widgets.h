// Every owner-drawn control of the program, for windows that use several.
#pragma once

#include "widgets/bistate_button.h"
#include "widgets/drag_bar.h"
#include "widgets/encoder.h"
#include "widgets/filter_button.h"
#include "widgets/filter_control.h"
#include "widgets/hold_button.h"
#include "widgets/menu_button.h"
#include "widgets/meter.h"
#include "widgets/numeric_edit.h"
#include "widgets/slider.h"
#include "widgets/sys_color_data.h"
#include "widgets/tuning_scale.h"
#include "widgets/widget_messages.h"
